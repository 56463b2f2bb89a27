<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Analysis</name>
    <message>
        <location filename="../src/analysis/mathchannel.cpp" line="+68"/>
        <source>math channel off</source>
        <translation>canal matemático desactivado</translation>
    </message>
    <message>
        <location filename="../src/analysis/mathtraceoverlay.cpp" line="+46"/>
        <location filename="../src/analysis/trace.cpp" line="+27"/>
        <source>no waveform</source>
        <translation>sin forma de onda</translation>
    </message>
    <message>
        <location filename="../src/analysis/trace.cpp" line="-9"/>
        <source>scale &quot;%1&quot; does not read as volts per division</source>
        <translation>la escala «%1» no se puede leer como voltios por división</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>channel off</source>
        <translation>canal desactivado</translation>
    </message>
</context>
<context>
    <name>AnalysisTools</name>
    <message>
        <location filename="../src/analysis/analysistools.cpp" line="+32"/>
        <source>Spectrum...</source>
        <translation>Espectro...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>XY...</source>
        <translation>XY...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Math Channel</source>
        <translation>Canal matemático</translation>
    </message>
    <message>
        <location line="+94"/>
        <location line="+26"/>
        <source>Math %1</source>
        <translation>Matemática %1</translation>
    </message>
</context>
<context>
    <name>BodePlot</name>
    <message>
        <location filename="../src/response/bodeplot.cpp" line="+55"/>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gain (dB)</source>
        <translation>Ganancia (dB)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phase (°)</source>
        <translation>Fase (°)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Gain</source>
        <translation>Ganancia</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phase</source>
        <translation>Fase</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Poor fit or clipped</source>
        <translation>Ajuste pobre o recortado</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reading</source>
        <translation>Lectura</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../src/commandline.cpp" line="+86"/>
        <source>Usage: %1 [options] [Qt options]
Remote panel for a handheld two-channel USB oscilloscope.
Without options it opens the instrument (USB 5345:1234) and shows its screen.

Options:
  -h, --help        Show this help and exit.
  -v, --version     Show the program&apos;s name and version and exit.
  --reset-settings  Start with no settings kept: forget the windows&apos;
                    places and sizes, full screen, the refresh rate and
                    the folders last used.
  --scpi PORT       Serve the instrument to scripts and lab tools as a raw
                    SCPI socket on PORT (5025 by convention; 0 picks a
                    free port), beside the live panel.
  --scpi-listen ADDRESS
                    The address the server listens on (default 127.0.0.1).
                    Anyone who can reach the port can change the
                    instrument&apos;s settings and its generator&apos;s output.
  --scpi-allow NETWORK
                    Admit clients from NETWORK as well (192.168.1.0/24,
                    ::1/128; may be given several times). Loopback is
                    always admitted.
  --headless        With --scpi: serve the instrument without a window or
                    display, until SIGINT or SIGTERM.
  --open FILE       Show the recording FILE (.lvrec) in a window of its own,
                    without an instrument: nothing is sent to any.
  --record FILE     Record every refresh into FILE (.lvrec) from the start;
                    the window&apos;s Record button stops it. Not with
                    --headless, which has no refresh to record.
  --record-limit LIMIT
                    Stop the recording at a size or time (2GiB, 500MB,
                    8h, 90min).
  --sweep START:STOP:PER_DECADE[:AMPLITUDE]
                    Sweep the generator from START to STOP hertz (10, 2.5k,
                    1M) at PER_DECADE points a decade (5 to 50) and
                    AMPLITUDE volts (default 1), measuring CH1 (the
                    generator&apos;s output) against CH2 (the circuit&apos;s); what
                    the sweep changes is put back after. In the Frequency
                    Response window, or without one with --headless.
  --sweep-csv FILE  Write the sweep&apos;s points to FILE (CSV) when it ends;
                    --headless --sweep needs it.

Qt&apos;s standard options are handed to Qt, for example:
  -platform NAME      the window system plugin (xcb, wayland, offscreen)
  -style NAME         the widget style (fusion, windows)
  -stylesheet FILE    a style sheet applied over the program&apos;s own
  -display HOST:N     the X display

Exit status: 0 when the window is closed or after --help and --version,
or when --headless ends on SIGINT or SIGTERM; 1 when --headless cannot
listen or its --sweep could not complete; 2 for a wrong option, 3 when the
recording given to --open cannot be opened, 255 when no instrument can be
opened.
</source>
        <extracomment>The --help text. %1 is the program&apos;s name. Keep the options, PORT, ADDRESS, NETWORK NAME and FILE as they are, and the descriptions&apos; column: lines at most 79 characters wide.</extracomment>
        <translation>Uso: %1 [opciones] [opciones de Qt]
Panel remoto para un osciloscopio USB portátil de dos canales.
Sin opciones abre el instrumento (USB 5345:1234) y muestra su pantalla.

Opciones:
  -h, --help        Muestra esta ayuda y termina.
  -v, --version     Muestra el nombre y la versión del programa y termina.
  --reset-settings  Empieza sin ajustes guardados: olvida la posición y el
                    tamaño de las ventanas, la pantalla completa, la
                    frecuencia de actualización y las últimas carpetas.
  --scpi PORT       Ofrece el instrumento a scripts y herramientas de
                    laboratorio como un socket SCPI sin procesar en PORT
                    (5025 por convención; 0 elige un puerto libre), junto
                    al panel en directo.
  --scpi-listen ADDRESS
                    La dirección en la que escucha el servidor (por
                    omisión 127.0.0.1). Cualquiera que llegue al puerto
                    puede cambiar los ajustes del instrumento y la salida
                    de su generador.
  --scpi-allow NETWORK
                    Admite también clientes de NETWORK (192.168.1.0/24,
                    ::1/128; puede darse varias veces). La interfaz de
                    bucle local siempre se admite.
  --headless        Con --scpi: sirve el instrumento sin ventana ni
                    pantalla, hasta SIGINT o SIGTERM.
  --open FILE       Muestra la grabación FILE (.lvrec) en una ventana propia,
                    sin instrumento: no se envía nada a ninguno.
  --record FILE     Graba cada actualización en FILE (.lvrec) desde el inicio;
                    el botón de grabar de la ventana la detiene. No con
                    --headless, que no tiene actualizaciones que grabar.
  --record-limit LIMIT
                    Detiene la grabación al llegar a un tamaño o tiempo
                    (2GiB, 500MB, 8h, 90min).
  --sweep START:STOP:PER_DECADE[:AMPLITUDE]
                    Barre el generador de START a STOP hercios (10, 2.5k,
                    1M) con PER_DECADE puntos por década (5 a 50) y
                    AMPLITUDE voltios (por defecto 1), midiendo CH1 (la
                    salida del generador) frente a CH2 (la del circuito);
                    lo que el barrido cambia se restablece después. En la
                    ventana Respuesta en frecuencia, o sin ella con
                    --headless.
  --sweep-csv FILE  Escribe los puntos del barrido en FILE (CSV) al terminar;
                    --headless --sweep lo necesita.

Las opciones estándar de Qt se pasan a Qt, por ejemplo:
  -platform NAME      el complemento del sistema de ventanas (xcb, wayland,
                      offscreen)
  -style NAME         el estilo de los widgets (fusion, windows)
  -stylesheet FILE    una hoja de estilo aplicada sobre la del programa
  -display HOST:N     la pantalla X

Estado de salida: 0 al cerrar la ventana o tras --help y --version, o cuando
--headless termina con SIGINT o SIGTERM; 1 cuando --headless no puede
escuchar o su --sweep no pudo completarse; 2 para una opción errónea, 3 cuando
no se puede abrir la grabación dada a --open, 255 cuando no se puede abrir
ningún instrumento.
</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Show this help and exit.</source>
        <translation>Muestra esta ayuda y termina.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the name and version and exit.</source>
        <translation>Muestra el nombre y la versión y termina.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start with no settings kept.</source>
        <translation>Empieza sin ajustes guardados.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Serve the instrument on a SCPI socket.</source>
        <translation>Ofrece el instrumento en un socket SCPI.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The address the server listens on.</source>
        <translation>La dirección en la que escucha el servidor.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Admit clients from a network.</source>
        <translation>Admite clientes de una red.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Serve without a window.</source>
        <translation>Sirve sin ventana.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show a recording without an instrument.</source>
        <translation>Muestra una grabación sin instrumento.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Record every refresh into a file.</source>
        <translation>Graba cada actualización en un archivo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop the recording at a size or time.</source>
        <translation>Detiene la grabación al llegar a un tamaño o tiempo.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sweep the generator&apos;s frequency.</source>
        <translation>Barrer la frecuencia del generador.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write the sweep&apos;s points to a CSV file.</source>
        <translation>Escribir los puntos del barrido en un archivo CSV.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>--scpi needs a port from 0 to 65535, not &quot;%1&quot;.</source>
        <translation>--scpi necesita un puerto de 0 a 65535, no «%1».</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--scpi-listen needs an IP address, not &quot;%1&quot;.</source>
        <translation>--scpi-listen necesita una dirección IP, no «%1».</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--scpi-allow needs a network such as 192.168.1.0/24, not &quot;%1&quot;.</source>
        <translation>--scpi-allow necesita una red como 192.168.1.0/24, no «%1».</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--open shows a recording without an instrument; it cannot go with --scpi or --headless.</source>
        <translation>--open muestra una grabación sin instrumento; no puede ir con --scpi ni con --headless.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--open needs a file.</source>
        <translation>--open necesita un archivo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--record records the window&apos;s refreshes; it cannot go with --headless or --open.</source>
        <translation>--record graba las actualizaciones de la ventana; no puede ir con --headless ni con --open.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--record needs a file.</source>
        <translation>--record necesita un archivo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--record-limit needs --record FILE.</source>
        <translation>--record-limit necesita --record FILE.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--sweep measures the instrument; it cannot go with --open, nor with --scpi when --headless.</source>
        <translation>--sweep mide el instrumento; no puede ir con --open, ni con --scpi cuando hay --headless.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--headless --sweep needs --sweep-csv FILE.</source>
        <translation>--headless --sweep necesita --sweep-csv FILE.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--sweep-csv needs --sweep START:STOP:PER_DECADE.</source>
        <translation>--sweep-csv necesita --sweep START:STOP:PER_DECADE.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--%1 needs --scpi PORT.</source>
        <extracomment>%1 is an option&apos;s name without its dashes, such as &quot;headless&quot;.</extracomment>
        <translation>--%1 necesita --scpi PORT.</translation>
    </message>
</context>
<context>
    <name>ConnectionIndicator</name>
    <message>
        <location filename="../src/screen/connectionindicator.cpp" line="+9"/>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument is not connected. Larkvane reconnects by itself as soon as it is plugged in again.</source>
        <translation>El instrumento no está conectado. Larkvane se vuelve a conectar solo en cuanto se enchufe de nuevo.</translation>
    </message>
</context>
<context>
    <name>CursorOverlay</name>
    <message>
        <location filename="../src/screen/cursoroverlay.cpp" line="+48"/>
        <source>Cursors</source>
        <translation>Cursores</translation>
    </message>
</context>
<context>
    <name>CursorReadout</name>
    <message>
        <location filename="../src/measure/cursorreadout.cpp" line="+54"/>
        <source>time base not readable: &apos;%1&apos;</source>
        <translation>base de tiempos ilegible: «%1»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>time cursors at the same place</source>
        <translation>cursores de tiempo en el mismo sitio</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+51"/>
        <source>time cursors off</source>
        <translation>cursores de tiempo desactivados</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>level cursors off</source>
        <translation>cursores de nivel desactivados</translation>
    </message>
</context>
<context>
    <name>DisplayDescriber</name>
    <message>
        <location filename="../src/access/displaydescriber.cpp" line="+16"/>
        <source>Instrument screen</source>
        <translation>Pantalla del instrumento</translation>
    </message>
</context>
<context>
    <name>DisplayDescription</name>
    <message>
        <location filename="../src/access/displaydescription.cpp" line="+14"/>
        <source>%1: off.</source>
        <translation>%1: apagado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2 per division, %3 coupling.</source>
        <translation>%1: %2 por división, acoplamiento %3.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No picture yet.</source>
        <translation>Todavía no hay imagen.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No picture yet: %1.</source>
        <translation>Todavía no hay imagen: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Paused: the picture is held still.</source>
        <translation>En pausa: la imagen está detenida.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not live: %1.</source>
        <translation>No en directo: %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live.</source>
        <translation>En directo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Time base %1 per division.</source>
        <translation>Base de tiempo %1 por división.</translation>
    </message>
</context>
<context>
    <name>DisplayWindows</name>
    <message>
        <location filename="../src/view/displaywindows.cpp" line="+34"/>
        <source>Full Screen</source>
        <translation>Pantalla completa</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Detach Display</source>
        <translation>Separar la pantalla</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>%1 Full Screen</source>
        <extracomment>A window&apos;s title; %1 is the main window&apos;s title (&quot;Larkvane&quot;).</extracomment>
        <translation>%1 Pantalla completa</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1 Display</source>
        <extracomment>A window&apos;s title; %1 is the main window&apos;s title (&quot;Larkvane&quot;).</extracomment>
        <translation>%1 Pantalla</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseTools</name>
    <message>
        <location filename="../src/response/frequencyresponsetools.cpp" line="+30"/>
        <source>Frequency Response...</source>
        <translation>Respuesta en frecuencia...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sweep the generator and plot gain and phase against frequency</source>
        <translation>Barrer el generador y trazar ganancia y fase frente a la frecuencia</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseWindow</name>
    <message>
        <location filename="../src/response/frequencyresponsewindow.ui" line="+16"/>
        <source>Frequency Response</source>
        <translation>Respuesta en frecuencia</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sweep</source>
        <translation>Barrido</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Start:</source>
        <translation>Inicio:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The first frequency of the sweep, 1 Hz to 1 MHz</source>
        <translation>La primera frecuencia del barrido, de 1 Hz a 1 MHz</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+32"/>
        <location line="+358"/>
        <source> Hz</source>
        <translation> Hz</translation>
    </message>
    <message>
        <location line="-371"/>
        <source>Stop:</source>
        <translation>Fin:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The last frequency of the sweep, 1 Hz to 1 MHz</source>
        <translation>La última frecuencia del barrido, de 1 Hz a 1 MHz</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Points per decade:</source>
        <translation>Puntos por década:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Frequencies measured in each decade, evenly on a log scale</source>
        <translation>Frecuencias medidas en cada década, repartidas por igual en escala logarítmica</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Amplitude:</source>
        <translation>Amplitud:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The generator’s amplitude during the sweep</source>
        <translation>La amplitud del generador durante el barrido</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Input:</source>
        <translation>Entrada:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The channel wired to the generator’s output (the circuit’s input)</source>
        <translation>El canal conectado a la salida del generador (la entrada del circuito)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Output:</source>
        <translation>Salida:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The channel on the circuit’s output</source>
        <translation>El canal en la salida del circuito</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Settling:</source>
        <translation>Estabilización:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Automatic</source>
        <translation>Automática</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop refreshes</source>
        <translation>Descartar actualizaciones</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Refreshes dropped after each change</source>
        <translation>Actualizaciones descartadas tras cada cambio</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Keep the channels in range</source>
        <translation>Mantener los canales en rango</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Automatic: measure until refreshes agree, averaging as many as the noise asks for. Otherwise: drop this many refreshes after each change</source>
        <translation>Automática: medir hasta que las actualizaciones coincidan, promediando tantas como pida el ruido. Si no: descartar este número de actualizaciones tras cada cambio</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Step a channel’s volts per division when it clips, or shows small where a finer step would hold it, and measure the point again</source>
        <translation>Cambiar los voltios por división de un canal cuando se recorta, o se ve pequeño donde un paso más fino lo cabría, y medir el punto de nuevo</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>−3 dB from:</source>
        <translation>−3 dB desde:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>What the −3 dB frequencies are measured from</source>
        <translation>Desde qué se miden las frecuencias de −3 dB</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gain at the lowest frequency</source>
        <translation>Ganancia en la frecuencia más baja</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Peak gain</source>
        <translation>Ganancia máxima</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Start sends, and puts back after:</source>
        <translation>Iniciar envía, y restablece después:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>What Start sends first, and what goes back after the sweep</source>
        <translation>Lo que Iniciar envía primero y lo que se restablece tras el barrido</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start the sweep: the settings listed above are sent, and put back after</source>
        <translation>Iniciar el barrido: se envían los ajustes de arriba, y se restablecen después</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stop the sweep and put the settings back</source>
        <translation>Detener el barrido y restablecer los ajustes</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Points measured</source>
        <translation>Puntos medidos</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>At:</source>
        <translation>En:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A frequency to read the gain and phase at, between the points measured</source>
        <translation>Una frecuencia en la que leer ganancia y fase, entre los puntos medidos</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The points of the sweep</source>
        <translation>Los puntos del barrido</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save the points as CSV, with the sweep’s settings in its head</source>
        <translation>Guardar los puntos como CSV, con los ajustes del barrido en su cabecera</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Plot...</source>
        <translation>Guardar gráfico...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save the plot as a PNG picture</source>
        <translation>Guardar el gráfico como imagen PNG</translation>
    </message>
    <message>
        <location filename="../src/response/frequencyresponsewindow.cpp" line="+29"/>
        <source>cancelled</source>
        <translation>cancelado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the instrument was unplugged; what the sweep changed goes back once it is back</source>
        <translation>el instrumento se desconectó; lo que el barrido cambió se restablece cuando vuelva</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Bode plot</source>
        <translation>Diagrama de Bode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency response table</source>
        <translation>Tabla de respuesta en frecuencia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What Start sends and puts back</source>
        <translation>Lo que Iniciar envía y restablece</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sweep progress</source>
        <translation>Progreso del barrido</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saved %1</source>
        <translation>Guardado %1</translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
        <source>Settings put back: %n command(s) sent.</source>
        <translation>
            <numerusform>Ajustes restablecidos: %n orden enviada.</numerusform>
            <numerusform>Ajustes restablecidos: %n órdenes enviadas.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+67"/>
        <source>The sweep cannot start: %1</source>
        <translation>El barrido no puede empezar: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reading what the sweep will put back...</source>
        <translation>Leyendo lo que el barrido restablecerá...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Start sends first:</source>
        <translation>Iniciar envía primero:</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>then a frequency and time base for each of the %n point(s).</source>
        <translation>
            <numerusform>luego una frecuencia y base de tiempos para el %n punto.</numerusform>
            <numerusform>luego una frecuencia y base de tiempos para cada uno de los %n puntos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>When the sweep ends, is cancelled or this window closes, these go back to:</source>
        <translation>Cuando el barrido termina, se cancela o esta ventana se cierra, estos vuelven a:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(not known yet: read before the first point)</source>
        <translation>(aún no se conoce: se lee antes del primer punto)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Measuring %1: point %2 of %3</source>
        <translation>Midiendo %1: punto %2 de %3</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>, about %n s left</source>
        <translation>
            <numerusform>, queda unos %n s</numerusform>
            <numerusform>, quedan unos %n s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>Sweep complete: %n point(s).</source>
        <translation>
            <numerusform>Barrido completo: %n punto.</numerusform>
            <numerusform>Barrido completo: %n puntos.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sweep stopped: %1</source>
        <translation>Barrido detenido: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>−3 dB: no points yet</source>
        <translation>−3 dB: aún no hay puntos</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the peak gain, %1 dB</source>
        <translation>la ganancia máxima, %1 dB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the gain at the lowest frequency, %1 dB</source>
        <translation>la ganancia en la frecuencia más baja, %1 dB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>−3 dB from %1: %2</source>
        <translation>−3 dB desde %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not crossed</source>
        <translation>no se cruza</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 dB, %2°</source>
        <translation>%1 dB, %2°</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>outside the points measured</source>
        <translation>fuera de los puntos medidos</translation>
    </message>
</context>
<context>
    <name>FrequencySweep</name>
    <message>
        <location filename="../src/response/frequencysweep.cpp" line="+100"/>
        <source>A sweep is running.</source>
        <translation>Hay un barrido en curso.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The settings the last sweep changed go back once the instrument is back.</source>
        <translation>Los ajustes que cambió el último barrido se restablecen cuando vuelva el instrumento.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No instrument is connected.</source>
        <translation>No hay ningún instrumento conectado.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No picture from the instrument yet.</source>
        <translation>Aún no hay imagen del instrumento.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH%1 is off: switch it on to sweep.</source>
        <translation>CH%1 está apagado: enciéndalo para barrer.</translation>
    </message>
</context>
<context>
    <name>GapTimeline</name>
    <message>
        <location filename="../src/viewer/gaptimeline.cpp" line="+22"/>
        <source>Recording timeline</source>
        <translation>Línea de tiempo de la grabación</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole recording: gaps shaded, the chosen range as a band. Click to show a refresh, drag to choose a range.</source>
        <translation>Toda la grabación: los huecos sombreados, el intervalo elegido como una banda. Haga clic para mostrar una actualización, arrastre para elegir un intervalo.</translation>
    </message>
</context>
<context>
    <name>HistoryControls</name>
    <message>
        <location filename="../src/history/historycontrols.cpp" line="+36"/>
        <source>Back One Refresh</source>
        <translation>Una actualización atrás</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forward One Refresh</source>
        <translation>Una actualización adelante</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Back to Live</source>
        <translation>Volver a en directo</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Refresh shown</source>
        <translation>Actualización mostrada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The refreshes kept, oldest at the left: drag to show one from before (Alt+Left, Alt+Right)</source>
        <translation>Las actualizaciones guardadas, la más antigua a la izquierda: arrastre para mostrar una anterior (Alt+Izquierda, Alt+Derecha)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show the instrument&apos;s latest refresh again (Alt+End)</source>
        <translation>Volver a mostrar la última actualización del instrumento (Alt+Fin)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When the refresh shown came from the instrument</source>
        <translation>Cuándo llegó del instrumento la actualización mostrada</translation>
    </message>
</context>
<context>
    <name>HistoryMarkText</name>
    <message>
        <location filename="../src/history/historymarktext.cpp" line="+15"/>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 h %2 min</source>
        <translation>%1 h %2 min</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>History %1 - %2 ago - not live</source>
        <extracomment>Over the display while a refresh from before is shown: %1 is its local time with milliseconds, %2 how long ago (&quot;37 s&quot;).</extracomment>
        <translation>Historial %1 - hace %2 - no en directo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>History: %1 of %2 refreshes back</source>
        <translation>Historial: %1 de %2 actualizaciones atrás</translation>
    </message>
</context>
<context>
    <name>LivenessWatch</name>
    <message>
        <location filename="../src/refresh/livenesswatch.cpp" line="+139"/>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not live</source>
        <translation>No en directo</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No picture from the instrument yet - the instrument does not answer</source>
        <translation>Todavía no hay imagen del instrumento - el instrumento no responde</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No picture from the instrument yet - incomplete answers from the instrument</source>
        <translation>Todavía no hay imagen del instrumento - respuestas incompletas del instrumento</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No picture from the instrument yet - the link was lost</source>
        <translation>Todavía no hay imagen del instrumento - se perdió la conexión</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No picture from the instrument yet</source>
        <translation>Todavía no hay imagen del instrumento</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Last picture before the link was lost - not live</source>
        <translation>Última imagen antes de perder la conexión - no en directo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reconnected - waiting for the first picture</source>
        <translation>Reconectado - esperando la primera imagen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument does not answer - last picture, not live</source>
        <translation>El instrumento no responde - última imagen, no en directo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Late answers - the link is catching up - not live</source>
        <translation>Respuestas tardías - la conexión se está poniendo al día - no en directo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Incomplete answers from the instrument - last picture, not live</source>
        <translation>Respuestas incompletas del instrumento - última imagen, no en directo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No new picture from the instrument - not live</source>
        <translation>Ninguna imagen nueva del instrumento - no en directo</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/mainwindow.ui" line="+117"/>
        <source>Vertical</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH1 Display:</source>
        <translation>CH1 visible:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 shown on the screen or not - sends :CH1:DISPlay with CH1&apos;s APPLY</source>
        <translation>CH1 visible en la pantalla o no - envía :CH1:DISPlay con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>CH1 Coupling</source>
        <translation>CH1 Acoplamiento</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 input coupling - sends :CH1:COUPling with CH1&apos;s APPLY</source>
        <translation>Acoplamiento de entrada de CH1 - envía :CH1:COUPling con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>CH1 Probe:</source>
        <translation>CH1 Sonda:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 probe attenuation - sends :CH1:PROBe with CH1&apos;s APPLY</source>
        <translation>Atenuación de la sonda de CH1 - envía :CH1:PROBe con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>CH1 Scale:</source>
        <translation>CH1 Escala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 volts per division - sends :CH1:SCALe with CH1&apos;s APPLY</source>
        <translation>Voltios por división de CH1 - envía :CH1:SCALe con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>CH1 Offset:</source>
        <translation>CH1 Desplazamiento:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 vertical offset in divisions - sends :CH1:OFFSet with CH1&apos;s APPLY</source>
        <translation>Desplazamiento vertical de CH1 en divisiones - envía :CH1:OFFSet con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The CH1 offset the slider sets, in divisions - sends nothing</source>
        <translation>El desplazamiento de CH1 que fija el deslizador, en divisiones - no envía nada</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the CH1 offset slider back to 0 - sends nothing until CH1&apos;s APPLY</source>
        <translation>Devuelve el deslizador de desplazamiento de CH1 a 0 - no envía nada hasta el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CH1 Inverse:</source>
        <translation>CH1 Invertido:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 shown inverted or not - sends :CH1:INVErse with CH1&apos;s APPLY</source>
        <translation>CH1 invertido o no - envía :CH1:INVErse con el APPLY de CH1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Sends the six CH1 settings: :CH1:DISPlay, :CH1:COUPling, :CH1:PROBe, :CH1:SCALe, :CH1:OFFSet, :CH1:INVErse</source>
        <translation>Envía los seis ajustes de CH1: :CH1:DISPlay, :CH1:COUPling, :CH1:PROBe, :CH1:SCALe, :CH1:OFFSet, :CH1:INVErse</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>CH2 Display:</source>
        <translation>CH2 visible:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 shown on the screen or not - sends :CH2:DISPlay with CH2&apos;s APPLY</source>
        <translation>CH2 visible en la pantalla o no - envía :CH2:DISPlay con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>CH2 Coupling:</source>
        <translation>CH2 Acoplamiento:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 input coupling - sends :CH2:COUPling with CH2&apos;s APPLY</source>
        <translation>Acoplamiento de entrada de CH2 - envía :CH2:COUPling con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>CH2 Probe:</source>
        <translation>CH2 Sonda:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 probe attenuation - sends :CH2:PROBe with CH2&apos;s APPLY</source>
        <translation>Atenuación de la sonda de CH2 - envía :CH2:PROBe con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>CH2 Scale:</source>
        <translation>CH2 Escala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 volts per division - sends :CH2:SCALe with CH2&apos;s APPLY</source>
        <translation>Voltios por división de CH2 - envía :CH2:SCALe con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>CH2 Offset:</source>
        <translation>CH2 Desplazamiento:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 vertical offset in divisions - sends :CH2:OFFSet with CH2&apos;s APPLY</source>
        <translation>Desplazamiento vertical de CH2 en divisiones - envía :CH2:OFFSet con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The CH2 offset the slider sets, in divisions - sends nothing</source>
        <translation>El desplazamiento de CH2 que fija el deslizador, en divisiones - no envía nada</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the CH2 offset slider back to 0 - sends nothing until CH2&apos;s APPLY</source>
        <translation>Devuelve el deslizador de desplazamiento de CH2 a 0 - no envía nada hasta el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CH2 Inverse:</source>
        <translation>CH2 Invertido:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 shown inverted or not - sends :CH2:INVErse with CH2&apos;s APPLY</source>
        <translation>CH2 invertido o no - envía :CH2:INVErse con el APPLY de CH2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Sends the six CH2 settings: :CH2:DISPlay, :CH2:COUPling, :CH2:PROBe, :CH2:SCALe, :CH2:OFFSet, :CH2:INVErse</source>
        <translation>Envía los seis ajustes de CH2: :CH2:DISPlay, :CH2:COUPling, :CH2:PROBe, :CH2:SCALe, :CH2:OFFSet, :CH2:INVErse</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Scale:</source>
        <translation>Escala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Time base per division - sends :HORIzontal:SCALe with APPLY</source>
        <translation>Base de tiempos por división - envía :HORIzontal:SCALe con APPLY</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Offset:</source>
        <translation>Desplazamiento:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Horizontal offset in divisions - sends :HORIzontal:OFFset with APPLY</source>
        <translation>Desplazamiento horizontal en divisiones - envía :HORIzontal:OFFset con APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The horizontal offset the slider sets, in divisions - sends nothing</source>
        <translation>El desplazamiento horizontal que fija el deslizador, en divisiones - no envía nada</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the horizontal offset slider back to 0 - sends nothing until APPLY</source>
        <translation>Devuelve el deslizador de desplazamiento horizontal a 0 - no envía nada hasta APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Sends the time base and the horizontal offset: :HORIzontal:SCALe, :HORIzontal:OFFset</source>
        <translation>Envía la base de tiempos y el desplazamiento horizontal: :HORIzontal:SCALe, :HORIzontal:OFFset</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Trigger</source>
        <translation>Disparo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Source:</source>
        <translation>Fuente:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger source channel - sends :TRIGger:SINGle:SOURce with APPLY</source>
        <translation>Canal fuente del disparo - envía :TRIGger:SINGle:SOURce con APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Coupling:</source>
        <translation>Acoplamiento:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger coupling - sends :TRIGger:SINGle:COUPling with APPLY</source>
        <translation>Acoplamiento del disparo - envía :TRIGger:SINGle:COUPling con APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Mode:</source>
        <translation>Modo:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger mode: AUTO, NORM or SING - sends :TRIGger:SINGle:SWEep with APPLY</source>
        <translation>Modo de disparo: AUTO, NORM o SING - envía :TRIGger:SINGle:SWEep con APPLY</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Slope:</source>
        <translation>Flanco:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger slope - sends :TRIGger:SINGle:EDGe with APPLY</source>
        <translation>Flanco de disparo - envía :TRIGger:SINGle:EDGe con APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Level:</source>
        <translation>Nivel:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger level, -10 V to 10 V - sends :TRIGger:SINGle:EDGE:LEVel with APPLY</source>
        <translation>Nivel de disparo, de -10 V a 10 V - envía :TRIGger:SINGle:EDGE:LEVel con APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The trigger level the slider sets, in volts - sends nothing</source>
        <translation>El nivel de disparo que fija el deslizador, en voltios - no envía nada</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Puts the trigger level slider back to 0 V - sends nothing until APPLY</source>
        <translation>Devuelve el deslizador del nivel de disparo a 0 V - no envía nada hasta APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Sends the five trigger settings: :TRIGger:SINGle:SOURce, :TRIGger:SINGle:COUPling, :TRIGger:SINGle:EDGe, :TRIGger:SINGle:SWEep, :TRIGger:SINGle:EDGE:LEVel</source>
        <translation>Envía los cinco ajustes de disparo: :TRIGger:SINGle:SOURce, :TRIGger:SINGle:COUPling, :TRIGger:SINGle:EDGe, :TRIGger:SINGle:SWEep, :TRIGger:SINGle:EDGE:LEVel</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Generator</source>
        <translation>Generador</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Active:</source>
        <translation>Activo:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator output on or off - sends :CHAN with APPLY</source>
        <translation>Salida del generador activada o no - envía :CHAN con APPLY</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Function:</source>
        <translation>Función:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator waveform - sends :FUNC with APPLY</source>
        <translation>Forma de onda del generador - envía :FUNC con APPLY</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Amplitude (V):</source>
        <translation>Amplitud (V):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator amplitude in volts - sends :FUNCtion:AMPLitude with APPLY</source>
        <translation>Amplitud del generador en voltios - envía :FUNCtion:AMPLitude con APPLY</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Frequency (Hz):</source>
        <translation>Frecuencia (Hz):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator frequency in hertz - sends :FUNCtion:FREQuency with APPLY</source>
        <translation>Frecuencia del generador en hercios - envía :FUNCtion:FREQuency con APPLY</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Offset (V):</source>
        <translation>Desplazamiento (V):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator offset in volts - sends :FUNCtion:OFFSet with APPLY</source>
        <translation>Desplazamiento del generador en voltios - envía :FUNCtion:OFFSet con APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Pulse width (s):</source>
        <translation>Ancho de pulso (s):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator pulse width - sends :FUNCtion:WIDTh with APPLY</source>
        <translation>Ancho de pulso del generador - envía :FUNCtion:WIDTh con APPLY</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Sends the six generator settings: :FUNC, :FUNCtion:AMPLitude, :FUNCtion:FREQuency, :FUNCtion:OFFSet, :FUNCtion:WIDTh, :CHAN</source>
        <translation>Envía los seis ajustes del generador: :FUNC, :FUNCtion:AMPLitude, :FUNCtion:FREQuency, :FUNCtion:OFFSet, :FUNCtion:WIDTh, :CHAN</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>MISC</source>
        <translation>VARIOS</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Copies the screen image (960 x 720) to the clipboard - sends nothing</source>
        <translation>Copia la imagen de la pantalla (960 x 720) al portapapeles - no envía nada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ScreenShot</source>
        <translation>Captura</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the screen image as a PNG file (Ctrl+S) - sends nothing</source>
        <translation>Guarda la imagen de la pantalla como archivo PNG (Ctrl+S) - no envía nada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Image...</source>
        <translation>Guardar imagen...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the samples of both traces of the last refresh as a CSV file (Ctrl+E) - sends nothing</source>
        <translation>Guarda las muestras de ambas trazas de la última actualización como archivo CSV (Ctrl+E) - no envía nada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Opens the Measurements window, worked out from each refresh - sends nothing of its own</source>
        <translation>Abre la ventana de mediciones, calculadas en cada actualización - no envía nada propio</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+205"/>
        <source>Measurements...</source>
        <translation>Mediciones...</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Refresh rate:</source>
        <translation>Frecuencia de actualización:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>How often the live screen is refreshed - each refresh sends :DATa:WAVe:SCReen:HEAD?, :HORIzontal:OFFset?, :DATA:WAVE:SCREen:CH1? and :DATA:WAVE:SCREen:CH2?</source>
        <translation>Con qué frecuencia se actualiza la pantalla en directo - cada actualización envía :DATa:WAVe:SCReen:HEAD?, :HORIzontal:OFFset?, :DATA:WAVE:SCREen:CH1? y :DATA:WAVE:SCREen:CH2?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>As fast as the instrument answers</source>
        <translation>Tan rápido como responda el instrumento</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Holds the live screen still (Space on the screen) - while paused the refresh sends nothing</source>
        <translation>Congela la pantalla en directo (Espacio sobre la pantalla) - en pausa la actualización no envía nada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Reads the settings the screen does not report from the instrument again (probe, offset and inversion of both channels, trigger sweep, generator) - sends :CH1:PROBe?, :CH1:OFFSet?, :CH1:INVErse?, the same for CH2, :TRIGger:SINGle:SWEep?, :FUNC?, :FUNCtion:AMPLitude?, :FUNCtion:FREQuency?, :FUNCtion:OFFSet?, :FUNCtion:WIDTh? and :CHAN?</source>
        <translation>Vuelve a leer del instrumento los ajustes que la pantalla no indica (sonda, desplazamiento e inversión de ambos canales, modo de disparo, generador) - envía :CH1:PROBe?, :CH1:OFFSet?, :CH1:INVErse?, lo mismo para CH2, :TRIGger:SINGle:SWEep?, :FUNC?, :FUNCtion:AMPLitude?, :FUNCtion:FREQuency?, :FUNCtion:OFFSet?, :FUNCtion:WIDTh? y :CHAN?</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+166"/>
        <source>Read settings from instrument</source>
        <translation>Leer los ajustes del instrumento</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>Opens the Spectrum window, worked out from each refresh (Ctrl+Shift+F) - sends nothing of its own</source>
        <translation>Abre la ventana del espectro, calculado en cada actualización (Ctrl+Mayús+F) - no envía nada propio</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Spectrum...</source>
        <translation>Espectro...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Prints the screen image with a caption line, through a print preview, to a printer or a PDF file (Ctrl+P) - sends nothing</source>
        <translation>Imprime la imagen de la pantalla con una línea de leyenda, mediante una vista previa, en una impresora o en un archivo PDF (Ctrl+P) – no envía nada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print...</source>
        <translation>Imprimir...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Records every refresh into a file to step through and open later (Ctrl+R) - sends nothing of its own, but for the sweep&apos;s SING again when re-arming after each capture</source>
        <translation>Graba cada actualización en un archivo para recorrerla y abrirla después (Ctrl+R) - no envía nada propio, salvo SING de nuevo al barrido al rearmar tras cada captura</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+118"/>
        <source>Record...</source>
        <translation>Registrar...</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Opens the Frequency Response window: the generator swept through frequencies, the circuit&apos;s gain and phase plotted (Ctrl+Shift+B) - sends nothing until Start, and puts back what it changed</source>
        <translation>Abre la ventana Respuesta en frecuencia: el generador barre frecuencias y se trazan la ganancia y la fase del circuito (Ctrl+Mayús+B) - no envía nada hasta Iniciar, y restablece lo que cambió</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Frequency Response...</source>
        <translation>Respuesta en frecuencia...</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Command:</source>
        <translation>Comando:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Any SCPI command, for example *IDN? - sent as typed with Send</source>
        <translation>Cualquier comando SCPI, por ejemplo *IDN? - se envía tal como se escribe con Enviar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sends the command and shows the instrument&apos;s answer below</source>
        <translation>Envía el comando y muestra debajo la respuesta del instrumento</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Answer:</source>
        <translation>Respuesta:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Shows the instrument&apos;s answer to the last command - sends nothing</source>
        <translation>Muestra la respuesta del instrumento al último comando - no envía nada</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ende</source>
        <translation>Salir</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Copy Screen Image</source>
        <translation>Copiar la imagen de la pantalla</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save Screen Image...</source>
        <translation>Guardar la imagen de la pantalla...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Waveforms...</source>
        <translation>Exportar formas de onda...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Recording...</source>
        <translation>Abrir grabación...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SCPI Server...</source>
        <translation>Servidor SCPI...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Print Screen...</source>
        <translation>Imprimir pantalla...</translation>
    </message>
    <message>
        <location filename="../src/instrumentstart.cpp" line="+17"/>
        <source>No Scope</source>
        <translation>Ningún osciloscopio</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Scope connected
Connect Scope and configure as HID-Device
run install.sh as root if you&apos;re on Linux
Install Driver if you&apos;re on Windows</source>
        <translation>Ningún osciloscopio conectado
Conecte el osciloscopio y configúrelo como dispositivo HID
en Linux, ejecute install.sh como root
en Windows, instale el controlador</translation>
    </message>
    <message>
        <location filename="../src/mainwindow.cpp" line="+152"/>
        <source>Instrument screen and settings pages</source>
        <translation>Pantalla del instrumento y páginas de ajustes</translation>
    </message>
</context>
<context>
    <name>MathChannel</name>
    <message>
        <location filename="../src/analysis/mathchannel.cpp" line="-51"/>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
</context>
<context>
    <name>MathTraceOverlay</name>
    <message>
        <location filename="../src/analysis/mathtraceoverlay.cpp" line="+14"/>
        <source>Math off: %1</source>
        <translation>Matemática desactivada: %1</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../src/measure/measurements.cpp" line="+51"/>
        <source>beyond the range of numbers</source>
        <translation>fuera del rango de los números</translation>
    </message>
    <message>
        <location filename="../src/measure/cursorreadout.cpp" line="+17"/>
        <location filename="../src/measure/measurements.cpp" line="+346"/>
        <location line="+14"/>
        <source>no waveform</source>
        <translation>sin forma de onda</translation>
    </message>
    <message>
        <location line="-4"/>
        <location filename="../src/measure/measurements.cpp" line="-177"/>
        <source>channel off</source>
        <translation>canal desactivado</translation>
    </message>
    <message>
        <location filename="../src/measure/measurements.cpp" line="+46"/>
        <location line="+11"/>
        <source>amplitude is zero</source>
        <translation>la amplitud es cero</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+45"/>
        <source>no complete pulse on screen</source>
        <translation>ningún pulso completo en la pantalla</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>signal too small to time</source>
        <translation>señal demasiado pequeña para medir tiempos</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>fewer than two periods on screen</source>
        <translation>menos de dos periodos en la pantalla</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>no complete edge on screen</source>
        <translation>ningún flanco completo en la pantalla</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>clipped</source>
        <translation>recortado</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>no scale per division</source>
        <translation>sin escala por división</translation>
    </message>
    <message>
        <location filename="../src/measure/measurements.h" line="+62"/>
        <source>Max</source>
        <translation>Máx</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Min</source>
        <translation>Mín</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peak-to-peak</source>
        <translation>Pico a pico</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mean</source>
        <translation>Media</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>RMS</source>
        <translation>RMS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>AC RMS</source>
        <translation>AC RMS</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Top</source>
        <translation>Nivel alto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Base</source>
        <translation>Nivel bajo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplitude</source>
        <translation>Amplitud</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency</source>
        <translation>Frecuencia</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Period</source>
        <translation>Periodo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Positive width</source>
        <translation>Ancho positivo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Negative width</source>
        <translation>Ancho negativo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duty cycle</source>
        <translation>Ciclo de trabajo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rise time</source>
        <translation>Tiempo de subida</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fall time</source>
        <translation>Tiempo de bajada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Overshoot</source>
        <translation>Sobreoscilación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Preshoot</source>
        <translation>Preoscilación</translation>
    </message>
</context>
<context>
    <name>MeasurementLog</name>
    <message>
        <location filename="../src/measurelog/measurementlog.cpp" line="+99"/>
        <source>The file or its folder was removed or replaced while the log was being written.</source>
        <translation>El archivo o su carpeta se eliminó o se sustituyó mientras se escribía el registro.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>MeasurementLogController</name>
    <message>
        <location filename="../src/measurelog/measurementlogcontroller.cpp" line="+99"/>
        <source>Record Measurements</source>
        <translation>Registrar mediciones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Record...</source>
        <translation>Registrar...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The measurement log &quot;%1&quot; has stopped: it could not be written.
%2

%3</source>
        <translation>El registro de mediciones «%1» se ha detenido: no se pudo escribir.
%2

%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The 1 row written before is complete.</source>
        <translation>La fila escrita antes está completa.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The %1 rows written before are complete.</source>
        <translation>Las %1 filas escritas antes están completas.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement log &quot;%1&quot; could not be started.
%2</source>
        <translation>No se pudo iniciar el registro de mediciones «%1».
%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement log</source>
        <translation>Registro de mediciones</translation>
    </message>
</context>
<context>
    <name>MeasurementTableModel</name>
    <message>
        <location filename="../src/measurewindow/measurementtablemodel.cpp" line="+117"/>
        <source>(off)</source>
        <translation>(desactivado)</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>no refresh measured yet</source>
        <translation>aún no se ha medido ninguna actualización</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel off</source>
        <translation>canal desactivado</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no value since the statistics were reset</source>
        <translation>ningún valor desde que se reinició la estadística</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>some values are only upper bounds</source>
        <translation>algunos valores son solo cotas superiores</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Measurement</source>
        <translation>Medición</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is off: %2</source>
        <translation>%1 está desactivado: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is off: its values are not measured</source>
        <translation>%1 está desactivado: sus valores no se miden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 runs off the screen: values that depend on its extremes or levels are not shown</source>
        <translation>%1 se sale de la pantalla: no se muestran los valores que dependen de sus extremos o niveles</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (off)</source>
        <translation>%1 (desactivado)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 clipped</source>
        <translation>%1 recortado</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 mean</source>
        <translation>%1 media</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 min</source>
        <translation>%1 mín</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 max</source>
        <translation>%1 máx</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 std dev</source>
        <translation>%1 desv. típ.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 count</source>
        <translation>%1 número</translation>
    </message>
</context>
<context>
    <name>MeasurementTrend</name>
    <message>
        <location filename="../src/measurewindow/measurementtrend.cpp" line="+68"/>
        <source>Trend chart</source>
        <translation>Gráfico de tendencia</translation>
    </message>
</context>
<context>
    <name>MeasurementsWindow</name>
    <message>
        <location filename="../src/measurewindow/measurementswindow.ui" line="+16"/>
        <source>Measurements</source>
        <translation>Mediciones</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start the statistics again from the next refresh</source>
        <translation>Vuelve a empezar la estadística desde la próxima actualización</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/measurewindow/measurementswindow.cpp" line="+102"/>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy the table as tab-separated text (Ctrl+C)</source>
        <translation>Copia la tabla como texto separado por tabuladores (Ctrl+C)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Record...</source>
        <translation>Registrar...</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Trend (last 10 minutes)</source>
        <translation>Tendencia (últimos 10 minutos)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Measurement of the trend</source>
        <translation>Medición de la tendencia</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Channel of the trend</source>
        <translation>Canal de la tendencia</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Cursors</source>
        <translation>Cursores</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Time cursors</source>
        <translation>Cursores de tiempo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Level cursors</source>
        <translation>Cursores de nivel</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Levels of:</source>
        <translation>Niveles de:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>t1:</source>
        <translation>t1:</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+20"/>
        <location line="+20"/>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <location line="-107"/>
        <source>t2:</source>
        <translation>t2:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Δt:</source>
        <translation>Δt:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>1/Δt:</source>
        <translation>1/Δt:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>V1:</source>
        <translation>V1:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>V2:</source>
        <translation>V2:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>ΔV:</source>
        <translation>ΔV:</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Drag a cursor line on the screen, or click it and move it with the arrow keys (Shift: ten steps). Tab selects the next cursor.</source>
        <translation>Arrastre una línea de cursor en la pantalla, o haga clic en ella y muévala con las flechas (Mayús: diez pasos). Tab selecciona el cursor siguiente.</translation>
    </message>
    <message>
        <location filename="../src/measurewindow/measurementswindow.cpp" line="-18"/>
        <source>Measurements table</source>
        <translation>Tabla de mediciones</translation>
    </message>
    <message>
        <location line="+223"/>
        <source>Statistics: no refresh since the last reset</source>
        <translation>Estadística: ninguna actualización desde el último reinicio</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Statistics over 1 refresh since %1</source>
        <translation>Estadística de 1 actualización desde las %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Statistics over %1 refreshes since %2</source>
        <translation>Estadística de %1 actualizaciones desde las %2</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Not live: a refresh from before, %1</source>
        <extracomment>Above the table while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>No en directo: una actualización anterior, %1</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>no refresh yet</source>
        <translation>aún no hay actualización</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+39"/>
        <source>%1 at t1</source>
        <extracomment>A screen reader&apos;s name of a value in the cursors&apos; readout; %1 is a trace (&quot;CH1&quot;).</extracomment>
        <translation>%1 en t1</translation>
    </message>
    <message>
        <location line="-38"/>
        <location line="+39"/>
        <source>%1 at t2</source>
        <translation>%1 en t2</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>at t1</source>
        <extracomment>Columns of the cursors&apos; readout: each trace&apos;s value at the time cursor t1 and t2.</extracomment>
        <translation>en t1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>at t2</source>
        <translation>en t2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Math</source>
        <translation>Matemática</translation>
    </message>
</context>
<context>
    <name>PageFollower</name>
    <message>
        <location filename="../src/pages/instrumentpages.cpp" line="+58"/>
        <source>CH1 APPLY</source>
        <translation>CH1 APPLY</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CH2 APPLY</source>
        <translation>CH2 APPLY</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Horizontal APPLY</source>
        <translation>Horizontal APPLY</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trigger APPLY</source>
        <translation>Disparo APPLY</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generator APPLY</source>
        <translation>Generador APPLY</translation>
    </message>
    <message>
        <location filename="../src/pages/pagefollower.cpp" line="+377"/>
        <source>Changed here, not applied yet: %1 sends it.</source>
        <translation>Cambiado aquí, aún sin aplicar: %1 lo envía.</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>The instrument reports &quot;%1&quot;, which this list cannot show; the field keeps its value.</source>
        <translation>El instrumento indica «%1», que esta lista no puede mostrar; el campo conserva su valor.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The instrument reports &quot;%1&quot;, which this slider cannot hold; the field keeps its value.</source>
        <translation>El instrumento indica «%1», que este deslizador no admite; el campo conserva su valor.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The instrument reports &quot;%1&quot;, between two steps of this slider: shown at the nearer one.</source>
        <translation>El instrumento indica «%1», entre dos pasos de este deslizador: se muestra en el más cercano.</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Sends nothing yet: the instrument has not reported these settings and none is chosen.</source>
        <translation>Todavía no envía nada: el instrumento no ha indicado estos ajustes y no se ha elegido ninguno.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends 1 setting: %1</source>
        <translation>Envía 1 ajuste: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sends %1 settings: %2</source>
        <translation>Envía %1 ajustes: %2</translation>
    </message>
    <message>
        <location line="-182"/>
        <source>The instrument reports &quot;%1&quot;, which this list cannot show.</source>
        <translation>El instrumento indica «%1», que esta lista no puede mostrar.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument reports &quot;%1&quot;, which this field cannot hold.</source>
        <translation>El instrumento indica «%1», que este campo no admite.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The instrument reports &quot;%1&quot;, between two steps of this field: shown at the nearer one.</source>
        <translation>El instrumento indica «%1», entre dos pasos de este campo: se muestra en el más cercano.</translation>
    </message>
    <message>
        <location line="-220"/>
        <source>The instrument has not reported this setting: APPLY leaves it out until you choose a value.</source>
        <translation>El instrumento no ha indicado este ajuste: APPLY lo omite hasta que elija un valor.</translation>
    </message>
    <message>
        <location line="+349"/>
        <source>? - the instrument has not reported this value.</source>
        <translation>? - el instrumento no ha indicado este valor.</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%1 (%n pending)</source>
        <translation>
            <numerusform>%1 (%n pendiente)</numerusform>
            <numerusform>%1 (%n pendientes)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PausedScreenOverlay</name>
    <message>
        <location filename="../src/screen/pausedscreenoverlay.cpp" line="+55"/>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <location filename="../src/recorder/recorddialog.ui" line="+8"/>
        <location filename="../src/recorder/recorddialog.cpp" line="+57"/>
        <location line="+24"/>
        <source>Record Every Refresh</source>
        <translation>Grabar cada actualización</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File:</source>
        <translation>Archivo:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The recording&apos;s file (.lvrec): every refresh goes into it, committed each second</source>
        <translation>El archivo de la grabación (.lvrec): cada actualización entra en él, confirmada cada segundo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Chooses the recording&apos;s file and folder</source>
        <translation>Elige el archivo y la carpeta de la grabación</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>New acquisitions only</source>
        <translation>Solo adquisiciones nuevas</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A refresh whose two traces are those of the last refresh kept is counted, not stored: a triggered signal is kept once per trigger</source>
        <translation>Una actualización cuyas dos trazas son las de la última guardada se cuenta, no se guarda: una señal disparada se guarda una vez por disparo</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Re-arm after each capture</source>
        <translation>Rearmar tras cada captura</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In SING mode: once a refresh brings a new acquisition, sends :TRIGger:SINGle:SWEep SING again, as the Trigger page&apos;s APPLY would, and counts the captures</source>
        <translation>En modo SING: cuando una actualización trae una adquisición nueva, envía de nuevo :TRIGger:SINGle:SWEep SING, como lo haría APPLY de la página Trigger, y cuenta las capturas</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stop at:</source>
        <translation>Detener en:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no limit (or a size or time: 2GiB, 8h)</source>
        <translation>sin límite (o un tamaño o tiempo: 2GiB, 8h)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The largest size (2GiB, 500MB) or longest time (8h, 90min) of the recording; it stops with a message when reached</source>
        <translation>El tamaño mayor (2GiB, 500MB) o el tiempo más largo (8h, 90min) de la grabación; al alcanzarlo se detiene con un mensaje</translation>
    </message>
    <message>
        <location filename="../src/recorder/recorddialog.cpp" line="-58"/>
        <source>Record</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Larkvane recordings (*.lvrec)</source>
        <translation>Grabaciones de Larkvane (*.lvrec)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Give the recording a file name.</source>
        <translation>Dé un nombre de archivo a la grabación.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&quot;%1&quot; is a folder: give the recording a file name.</source>
        <translation>«%1» es una carpeta: dé un nombre de archivo a la grabación.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; exists. Replace it with the new recording?</source>
        <translation>«%1» existe. ¿Reemplazarlo por la grabación nueva?</translation>
    </message>
</context>
<context>
    <name>RecordedFrames</name>
    <message>
        <location filename="../src/viewer/memoryframes.cpp" line="+70"/>
        <source>The recording has no refresh %1.</source>
        <translation>La grabación no tiene la actualización %1.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This refresh cannot be shown: its waveform answers have %1 (CH1) and %2 (CH2) bytes, not the %3 of a whole trace.</source>
        <extracomment>%1 and %2 are the sizes in bytes of the two waveform answers, %3 the size a whole trace has (604).</extracomment>
        <translation>Esta actualización no se puede mostrar: sus respuestas de forma de onda tienen %1 (CH1) y %2 (CH2) bytes, no los %3 de una traza completa.</translation>
    </message>
</context>
<context>
    <name>RecordedSettingsModel</name>
    <message>
        <location filename="../src/viewer/recordedsettingsmodel.cpp" line="+45"/>
        <source>Command</source>
        <translation>Comando</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../src/recorder/recordingcontroller.cpp" line="+139"/>
        <location line="+93"/>
        <source>Record Every Refresh</source>
        <translation>Grabar cada actualización</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+1"/>
        <source>Stop Recording</source>
        <translation>Detener la grabación</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Record...</source>
        <translation>Registrar...</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Recording stopped: %1</source>
        <translation>Grabación detenida: %1</translation>
    </message>
</context>
<context>
    <name>RecordingDialog</name>
    <message>
        <location filename="../src/viewer/recordingdialog.cpp" line="+27"/>
        <source>Open Recording</source>
        <translation>Abrir grabación</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Larkvane recordings (*.lvrec)</source>
        <translation>Grabaciones de Larkvane (*.lvrec)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Recording not opened</source>
        <translation>Grabación no abierta</translation>
    </message>
</context>
<context>
    <name>RecordingIndicator</name>
    <message>
        <location filename="../src/measurelog/recordingindicator.cpp" line="+18"/>
        <source>Recording: 1 row</source>
        <translation>Registrando: 1 fila</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording: %1 rows</source>
        <translation>Registrando: %1 filas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurements are logged to &quot;%1&quot;</source>
        <translation>Las mediciones se registran en «%1»</translation>
    </message>
</context>
<context>
    <name>RecordingLimit</name>
    <message>
        <location filename="../src/recorder/recordinglimit.cpp" line="+58"/>
        <source>&quot;%1&quot; is no size or time: write a whole number and a unit, such as 2GiB, 500MB, 8h, 90min or 30s</source>
        <extracomment>%1 is what the user wrote.</extracomment>
        <translation>«%1» no es un tamaño ni un tiempo: escriba un número entero y una unidad, como 2GiB, 500MB, 8h, 90min o 30s</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>A limit of 0 would stop the recording at once</source>
        <translation>Un límite de 0 detendría la grabación enseguida</translation>
    </message>
</context>
<context>
    <name>RecordingOpener</name>
    <message>
        <location filename="../src/viewer/recordingopener.cpp" line="+25"/>
        <source>Cannot open %1: there is no such file.</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>No se puede abrir %1: no existe ese archivo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot open %1: it is no file that can be read.</source>
        <translation>No se puede abrir %1: no es un archivo que se pueda leer.</translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <location filename="../src/recording/recordingreader.cpp" line="+45"/>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>%1 is damaged: %2</source>
        <translation>%1 está dañado: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot open %1: there is no such file.</source>
        <translation>No se puede abrir %1: el archivo no existe.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot open %1: it is not a file.</source>
        <translation>No se puede abrir %1: no es un archivo.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+15"/>
        <location line="+20"/>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>No se puede abrir %1: %2</translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+40"/>
        <source>%1 is not a Larkvane recording.</source>
        <translation>%1 no es una grabación de Larkvane.</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Cannot open %1: the database cannot be made safe to read.</source>
        <translation>No se puede abrir %1: la base de datos no se puede leer de forma segura.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 was written by a newer Larkvane (recording format %2; this version reads format %3 and older).</source>
        <translation>%1 fue escrito por un Larkvane más reciente (formato de grabación %2; esta versión lee el formato %3 y anteriores).</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it has no recording format number</source>
        <translation>no tiene número de formato de grabación</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>it has no table &quot;%1&quot;</source>
        <translation>le falta la tabla «%1»</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>its table &quot;%1&quot; has no column &quot;%2&quot;</source>
        <translation>a su tabla «%1» le falta la columna «%2»</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>its %1 answer is missing</source>
        <translation>falta la respuesta %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its %1 answer is not bytes but %2</source>
        <translation>la respuesta %1 no son bytes sino %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its %1 answer is %2 bytes, longer than any answer</source>
        <translation>la respuesta %1 tiene %2 bytes, más que cualquier respuesta</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>there is no frame %1</source>
        <translation>no existe la imagen %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the file is damaged: %1</source>
        <translation>el archivo está dañado: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>its screen header (row %1) is missing</source>
        <translation>falta su cabecera de pantalla (fila %1)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>its row is gone</source>
        <translation>su fila ha desaparecido</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>its waveform answers are %1 and %2 bytes, not %3 each</source>
        <translation>sus respuestas de forma de onda tienen %1 y %2 bytes, no %3 cada una</translation>
    </message>
</context>
<context>
    <name>RecordingWindow</name>
    <message>
        <location filename="../src/viewer/recordingwindow.ui" line="+70"/>
        <location filename="../src/viewer/recordingwindow.cpp" line="+81"/>
        <source>Settings in force</source>
        <translation>Ajustes vigentes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The instrument&apos;s settings when the refresh shown came (read only)</source>
        <translation>Los ajustes del instrumento cuando llegó la actualización mostrada (solo lectura)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The refresh shown, over the whole recording</source>
        <translation>La actualización mostrada, sobre toda la grabación</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>How fast the recording plays: at its own pace or faster</source>
        <translation>A qué ritmo se reproduce la grabación: el suyo propio o más rápido</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Refresh:</source>
        <translation>Actualización:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Type a refresh&apos;s number to show it</source>
        <translation>Escriba el número de una actualización para mostrarla</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Save Image...</source>
        <translation>Guardar imagen...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export Range...</source>
        <translation>Exportar intervalo...</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/viewer/recordingwindow.cpp" line="+122"/>
        <source>Measurements...</source>
        <translation>Mediciones...</translation>
    </message>
    <message>
        <location filename="../src/viewer/recordingwindow.cpp" line="-146"/>
        <source>%1 - Larkvane Recording</source>
        <extracomment>The recording window&apos;s title; %1 is the recording&apos;s file name.</extracomment>
        <translation>%1 - Grabación de Larkvane</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording</source>
        <translation>Grabación</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 files written to %2</source>
        <extracomment>%1 is how many files, %2 the folder.</extracomment>
        <translation>%1 archivos escritos en %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; %1 refreshes left out: %2</source>
        <translation>; %1 actualizaciones omitidas: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Refresh shown</source>
        <translation>Actualización mostrada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> of %1</source>
        <translation> de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh number</source>
        <translation>Número de actualización</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1x</source>
        <extracomment>The pace a recording plays at; %1 is how many times as fast as recorded.</extracomment>
        <translation>%1x</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Playing pace</source>
        <translation>Ritmo de reproducción</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+55"/>
        <source>Play</source>
        <translation>Reproducir</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Measuring refreshes: %1 of %2</source>
        <translation>Midiendo actualizaciones: %1 de %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Statistics over %1 refreshes since %2 (refreshes %3 to %4 of the recording)</source>
        <translation>Estadísticas de %1 actualizaciones desde %2 (actualizaciones %3 a %4 de la grabación)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>- %1 refreshes cannot be shown</source>
        <translation>- %1 actualizaciones no se pueden mostrar</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>First Refresh</source>
        <translation>Primera actualización</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Step Back</source>
        <translation>Paso atrás</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Step Forward</source>
        <translation>Paso adelante</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Refresh</source>
        <translation>Última actualización</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Jump Back</source>
        <translation>Salto atrás</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jump Forward</source>
        <translation>Salto adelante</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Range Starts Here</source>
        <translation>El intervalo empieza aquí</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Range Ends Here</source>
        <translation>El intervalo termina aquí</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Whole Recording</source>
        <translation>Toda la grabación</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Range as One CSV File, or a sigrok Session or WAV File per Refresh...</source>
        <translation>Exportar el rango como un archivo CSV, o una sesión de sigrok o un archivo WAV por actualización...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Range to a Folder, a CSV File per Refresh...</source>
        <translation>Exportar el intervalo a una carpeta, un archivo CSV por actualización...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy Screen Image</source>
        <translation>Copiar imagen de pantalla</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save Screen Image...</source>
        <translation>Guardar imagen de pantalla...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Export Waveforms (CSV)...</source>
        <translation>Exportar formas de onda (CSV)...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Go</source>
        <translation>&amp;Ir</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Refresh %1: %2 The picture is the one before.</source>
        <extracomment>%1 is the refresh&apos;s number, %2 why it cannot be shown.</extracomment>
        <translation>Actualización %1: %2 La imagen es la anterior.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Range: refreshes %1 to %2 (%3 to %4) - statistics and range export</source>
        <extracomment>%1 and %2 are refresh numbers, %3 and %4 their times.</extracomment>
        <translation>Intervalo: actualizaciones %1 a %2 (%3 a %4) - estadísticas y exportación del intervalo</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Range: the whole recording, %1 refreshes - drag on the timeline or press [ and ] to choose one</source>
        <translation>Intervalo: toda la grabación, %1 actualizaciones - arrastre en la línea de tiempo o pulse [ y ] para elegir uno</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Export Range to a Folder</source>
        <translation>Exportar el intervalo a una carpeta</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 CSV files written to %2</source>
        <extracomment>%1 is how many files, %2 the folder.</extracomment>
        <translation>%1 archivos CSV escritos en %2</translation>
    </message>
</context>
<context>
    <name>RecordingWriter</name>
    <message>
        <location filename="../src/recording/recordingwriter.cpp" line="+142"/>
        <source>unknown error</source>
        <translation>error desconocido</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the file system does not allow a write-ahead log</source>
        <translation>el sistema de archivos no permite un registro de escritura anticipada</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>the file or its folder was removed or replaced while it was being written</source>
        <translation>el archivo o su carpeta se eliminó o se reemplazó mientras se escribía</translation>
    </message>
    <message>
        <location line="+231"/>
        <location line="+48"/>
        <source>The recording %1 stopped: %2</source>
        <translation>La grabación %1 se ha detenido: %2</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>The recording %1 is complete.</source>
        <translation>La grabación %1 está completa.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The recording %1 stopped at its longest duration, %2.</source>
        <translation>La grabación %1 se ha detenido al alcanzar su duración máxima, %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The recording %1 stopped at its largest size, %2 bytes.</source>
        <translation>La grabación %1 se ha detenido al alcanzar su tamaño máximo, %2 bytes.</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>A recording to %1 is already running.</source>
        <translation>Ya hay una grabación en curso en %1.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 already exists.</source>
        <translation>%1 ya existe.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 already exists and cannot be replaced.</source>
        <translation>%1 ya existe y no se puede reemplazar.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Cannot create the recording %1: %2</source>
        <translation>No se puede crear la grabación %1: %2</translation>
    </message>
</context>
<context>
    <name>ReferenceTraceOverlay</name>
    <message>
        <location filename="../src/analysis/referencetraceoverlay.cpp" line="+68"/>
        <source>clipped</source>
        <translation>recortada</translation>
    </message>
</context>
<context>
    <name>ReferenceTraces</name>
    <message>
        <location filename="../src/analysis/referencetraces.cpp" line="+41"/>
        <source>Reference A</source>
        <translation>Referencia A</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reference B</source>
        <translation>Referencia B</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH1 into A, CH2 into B</source>
        <translation>CH1 en A, CH2 en B</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Channel:</source>
        <translation>Canal:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Into:</source>
        <translation>En:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Save as Reference...</source>
        <translation>Guardar como referencia...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Load Reference...</source>
        <translation>Cargar referencia...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show Reference A</source>
        <translation>Mostrar referencia A</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show Reference B</source>
        <translation>Mostrar referencia B</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>There is no refresh to save yet.</source>
        <translation>Aún no hay ninguna actualización que guardar.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The file is larger than %1 MB.</source>
        <translation>El archivo ocupa más de %1 MB.</translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+5"/>
        <source>Save as Reference</source>
        <translation>Guardar como referencia</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing was saved: %1</source>
        <translation>No se guardó nada: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+5"/>
        <source>Load Reference</source>
        <translation>Cargar referencia</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Waveform CSV (*.csv)</source>
        <translation>CSV de formas de onda (*.csv)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 was not loaded: %2</source>
        <translation>%1 no se cargó: %2</translation>
    </message>
</context>
<context>
    <name>RefreshControls</name>
    <message>
        <location filename="../src/view/refreshcontrols.cpp" line="+31"/>
        <source>Refresh Rate</source>
        <translation>Frecuencia de actualización</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+30"/>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Refreshes of the live screen per second, as measured</source>
        <translation>Actualizaciones de la pantalla en directo por segundo, medidas</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Resume</source>
        <translation>Reanudar</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>- refreshes/s</source>
        <translation>- actualizaciones/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 refreshes/s</source>
        <translation>%1 actualizaciones/s</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no picture for %1 s</source>
        <translation>sin imagen desde hace %1 s</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New pictures of the live screen per second, as measured: a refresh that drew no picture is not counted</source>
        <translation>Imágenes nuevas de la pantalla en directo por segundo, medidas: no cuenta una actualización que no dibujó ninguna imagen</translation>
    </message>
</context>
<context>
    <name>RefreshRecordingIndicator</name>
    <message>
        <location filename="../src/recorder/refreshrecordingindicator.cpp" line="+40"/>
        <source>REC paused %1</source>
        <translation>REC en pausa %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>REC %1</source>
        <translation>REC %1</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n refreshes</source>
        <translation>
            <numerusform>%n actualización</numerusform>
            <numerusform>%n actualizaciones</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n captures</source>
        <translation>
            <numerusform>%n captura</numerusform>
            <numerusform>%n capturas</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every refresh is recorded to &quot;%1&quot; (%2 refreshes came, %3 stored)</source>
        <extracomment>%1 is the file&apos;s path; %2 how many refreshes came, %3 how many of them were stored.</extracomment>
        <translation>Cada actualización se graba en «%1» (llegaron %2 actualizaciones, %3 guardadas)</translation>
    </message>
</context>
<context>
    <name>ResponseTableModel</name>
    <message>
        <location filename="../src/response/responsetablemodel.cpp" line="+98"/>
        <source>Frequency (Hz)</source>
        <translation>Frecuencia (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input (V peak)</source>
        <translation>Entrada (V pico)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Output (V peak)</source>
        <translation>Salida (V pico)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gain (dB)</source>
        <translation>Ganancia (dB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Phase (°)</source>
        <translation>Fase (°)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fit quality</source>
        <translation>Calidad del ajuste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Note</source>
        <translation>Nota</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>skipped: too few samples per period</source>
        <translation>omitido: muy pocas muestras por periodo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>poor fit</source>
        <translation>ajuste pobre</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>input clipped</source>
        <translation>entrada recortada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output clipped</source>
        <translation>salida recortada</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>input small</source>
        <translation>entrada pequeña</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output small</source>
        <translation>salida pequeña</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not settled</source>
        <translation>no estabilizado</translation>
    </message>
</context>
<context>
    <name>ScpiServerControl</name>
    <message>
        <location filename="../src/remote/scpiservercontrol.cpp" line="+67"/>
        <source>%1 clients</source>
        <translation>%1 clientes</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1 client</source>
        <translation>1 cliente</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Serving on %1.</source>
        <translation>Sirviendo en %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Off.</source>
        <translation>Desactivado.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot listen: %1</source>
        <translation>No se puede escuchar: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; is not an IP address.</source>
        <translation>«%1» no es una dirección IP.</translation>
    </message>
</context>
<context>
    <name>ScpiServerDialog</name>
    <message>
        <location filename="../src/remote/scpiserverdialog.ui" line="+8"/>
        <source>SCPI Server</source>
        <translation>Servidor SCPI</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Serves the instrument to scripts and lab tools as a raw SCPI socket: one command per line, each query&apos;s answer ended by a newline. Anyone who can reach the port can change the instrument&apos;s settings and its generator&apos;s output.</source>
        <translation>Ofrece el instrumento a scripts y herramientas de laboratorio como un socket SCPI sin procesar: un comando por línea, y la respuesta a cada consulta termina con un salto de línea. Cualquiera que llegue al puerto puede cambiar los ajustes del instrumento y la salida de su generador.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Address:</source>
        <translation>Dirección:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Start</source>
        <translation>Iniciar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>ScreenExport</name>
    <message>
        <location filename="../src/files/savednotice.cpp" line="+38"/>
        <source>Saved %1</source>
        <translation>Guardado: %1</translation>
    </message>
    <message>
        <location filename="../src/files/screenexport.cpp" line="+31"/>
        <source>PNG images (*.png)</source>
        <translation>Imágenes PNG (*.png)</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+76"/>
        <source>CSV files (*.csv)</source>
        <translation>Archivos CSV (*.csv)</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Save Screen Image</source>
        <translation>Guardar la imagen de la pantalla</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Waveforms</source>
        <translation>Exportar formas de onda</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The image could not be encoded as PNG.</source>
        <translation>No se pudo codificar la imagen como PNG.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>sigrok sessions for PulseView and sigrok-cli (*.sr)</source>
        <translation>sesiones de sigrok para PulseView y sigrok-cli (*.sr)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>WAV files of 32-bit floats, in volts (*.wav)</source>
        <translation>archivos WAV de coma flotante de 32 bits, en voltios (*.wav)</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Replace files?</source>
        <translation>¿Reemplazar archivos?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 of the files this export writes are there already, such as &quot;%2&quot;. Replace them?</source>
        <extracomment>%1 is how many files, %2 the first of them.</extracomment>
        <translation>%1 de los archivos que escribe esta exportación ya existen, como &quot;%2&quot;. ¿Reemplazarlos?</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>There is no refresh to write.</source>
        <translation>No hay ninguna actualización que escribir.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Not saved</source>
        <translation>No guardado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not save &quot;%1&quot;:
%2

Any file of that name is unchanged.</source>
        <translation>No se pudo guardar «%1»:
%2

Un archivo con ese nombre queda sin cambios.</translation>
    </message>
</context>
<context>
    <name>ScreenPrinter</name>
    <message>
        <location filename="../src/printing/screenprinter.cpp" line="+40"/>
        <source>Ink saving</source>
        <translation>Ahorro de tinta</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Prints the picture on white: the graticule grey, the traces in colours that read on paper</source>
        <translation>Imprime la imagen sobre blanco: la retícula en gris, las trazas en colores legibles en papel</translation>
    </message>
</context>
<context>
    <name>SettingsFollowing</name>
    <message>
        <location filename="../src/panel/settingsfollowing.cpp" line="+119"/>
        <source>Read settings from instrument</source>
        <translation>Leer los ajustes del instrumento</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>The pages hold %n change(s) not applied yet. Reading the settings from the instrument replaces them. Read the settings anyway?</source>
        <translation>
            <numerusform>Las páginas tienen %n cambio aún sin aplicar. Leer los ajustes del instrumento lo sustituye. ¿Leer los ajustes de todos modos?</numerusform>
            <numerusform>Las páginas tienen %n cambios aún sin aplicar. Leer los ajustes del instrumento los sustituye. ¿Leer los ajustes de todos modos?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Reading settings from the instrument: %1 of %2</source>
        <translation>Leyendo los ajustes del instrumento: %1 de %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Settings read from the instrument</source>
        <translation>Ajustes leídos del instrumento</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 setting not reported</source>
        <translation>1 ajuste no indicado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 settings not reported</source>
        <translation>%1 ajustes no indicados</translation>
    </message>
</context>
<context>
    <name>SpectrumFigures</name>
    <message>
        <location filename="../src/analysis/spectrumfigures.cpp" line="+57"/>
        <source>beyond the range of numbers</source>
        <translation>fuera del rango de los números</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>no spectrum</source>
        <translation>sin espectro</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>clipped</source>
        <translation>recortado</translation>
    </message>
    <message>
        <location line="+49"/>
        <location line="+7"/>
        <source>no fundamental</source>
        <translation>sin fundamental</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>too few periods on screen for this window</source>
        <translation>demasiado pocos periodos en la pantalla para esta ventana</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>below the noise</source>
        <translation>por debajo del ruido</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>harmonics beyond Nyquist</source>
        <translation>armónicos más allá de Nyquist</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>no bins left for the noise</source>
        <translation>no quedan bins para el ruido</translation>
    </message>
</context>
<context>
    <name>SpectrumSession</name>
    <message>
        <location filename="../src/analysis/spectrumsession.cpp" line="+22"/>
        <source>Math</source>
        <translation>Matemática</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The time base &quot;%1&quot; does not read as seconds per division, so the frequencies are unknown.</source>
        <translation>La base de tiempos «%1» no se puede leer como segundos por división, así que las frecuencias son desconocidas.</translation>
    </message>
</context>
<context>
    <name>SpectrumTableModel</name>
    <message>
        <location filename="../src/analysis/spectrumtablemodel.cpp" line="+54"/>
        <source>Fundamental</source>
        <translation>Fundamental</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level</source>
        <translation>Nivel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DC level</source>
        <translation>Nivel de continua</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>THD (%)</source>
        <translation>THD (%)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>THD (dB)</source>
        <translation>THD (dB)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Peak %1</source>
        <translation>Pico %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Harmonic %1</source>
        <translation>Armónico %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source> clipped</source>
        <translation> recortado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (off)</source>
        <translation> (desactivado)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (position included)</source>
        <translation> (posición incluida)</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>no power at any harmonic</source>
        <translation>ninguna potencia en ningún armónico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>clipped</source>
        <translation>recortado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no peak</source>
        <translation>sin pico</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>harmonic beyond Nyquist</source>
        <translation>armónico más allá de Nyquist</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Figure</source>
        <translation>Valor</translation>
    </message>
</context>
<context>
    <name>SpectrumWindow</name>
    <message>
        <location filename="../src/analysis/spectrumwindow.ui" line="+16"/>
        <source>Spectrum</source>
        <translation>Espectro</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Math</source>
        <translation>Matemática</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The math channel: sample by sample, at each channel&apos;s own volts per division</source>
        <translation>El canal matemático: muestra a muestra, con los voltios por división propios de cada canal</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The math channel&apos;s own scale per division on the display (read as V² per division for CH1×CH2)</source>
        <translation>La escala propia del canal matemático por división en la pantalla (leída como V² por división para CH1×CH2)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Window:</source>
        <translation>Ventana:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Units:</source>
        <translation>Unidades:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Averaging:</source>
        <translation>Promediado:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>An exponential average of the power in each bin over N refreshes</source>
        <translation>Un promedio exponencial de la potencia en cada bin a lo largo de N actualizaciones</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Max hold</source>
        <translation>Retención de máximos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Starts the average and the max hold again</source>
        <translation>Vuelve a empezar el promedio y la retención de máximos</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reset</source>
        <translation>Reiniciar</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/analysis/spectrumwindow.cpp" line="+300"/>
        <source>Marker: click or drag on the plot</source>
        <translation>Marcador: haga clic o arrastre sobre la gráfica</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Copies the table of figures as tab-separated text (Ctrl+C)</source>
        <translation>Copia la tabla de valores como texto separado por tabuladores (Ctrl+C)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/analysis/spectrumwindow.cpp" line="-165"/>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the shown spectra as a CSV file: frequency and the level of each shown trace</source>
        <translation>Guarda los espectros mostrados como archivo CSV: la frecuencia y el nivel de cada traza mostrada</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>Exportar CSV...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves this window as a PNG file</source>
        <translation>Guarda esta ventana como archivo PNG</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Image...</source>
        <translation>Guardar imagen...</translation>
    </message>
    <message>
        <location filename="../src/analysis/spectrumwindow.cpp" line="-72"/>
        <source>Spectrum plot</source>
        <translation>Gráfico del espectro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectrum figures table</source>
        <translation>Tabla de valores del espectro</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved %1</source>
        <translation>Guardado: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Off</source>
        <translation>Desactivado</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 refreshes</source>
        <translation>%1 actualizaciones</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CH1&apos;s scale</source>
        <translation>Escala de CH1</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Waiting for the first picture</source>
        <translation>Esperando la primera imagen</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>%1: clipped</source>
        <translation>%1: recortado</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: position included</source>
        <translation>%1: posición incluida</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No trace chosen</source>
        <translation>Ninguna traza elegida</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bin width %1, noise bandwidth %2 (%3)</source>
        <translation>Ancho de bin %1, ancho de banda de ruido %2 (%3)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Not live: a refresh from before, %1</source>
        <extracomment>Above the spectrum while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>No en directo: una actualización anterior, %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Marker: %1</source>
        <translation>Marcador: %1</translation>
    </message>
</context>
<context>
    <name>StaleScreenOverlay</name>
    <message>
        <location filename="../src/screen/stalescreenoverlay.cpp" line="+24"/>
        <source>Disconnected</source>
        <translation>Desconectado</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last picture before the link was lost - not live</source>
        <translation>Última imagen antes de perder la conexión - no en directo</translation>
    </message>
</context>
<context>
    <name>StatusBanner</name>
    <message>
        <location filename="../src/panel/statusbanner.cpp" line="+45"/>
        <source>identity not reported</source>
        <translation>identidad no indicada</translation>
    </message>
</context>
<context>
    <name>TriggerLevelOverlay</name>
    <message>
        <location filename="../src/screen/triggerleveloverlay.cpp" line="+41"/>
        <source>Trigger level</source>
        <translation>Nivel de disparo</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Trigger level: %1</source>
        <extracomment>The marker at the display&apos;s right edge; %1 is the source and level (&quot;CH1 1.20V&quot;).</extracomment>
        <translation>Nivel de disparo: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Above the screen.</source>
        <translation>Por encima de la pantalla.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Below the screen.</source>
        <translation>Por debajo de la pantalla.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The channel&apos;s offset has not been read back: placed as if it were 0 divisions.</source>
        <translation>El desplazamiento del canal aún no se ha leído: colocado como si fuera de 0 divisiones.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pending: %1 (the dashed line), sent by the Trigger page&apos;s APPLY.</source>
        <extracomment>%1 is the source and level (&quot;CH1 1.5V&quot;), shown as a dashed line.</extracomment>
        <translation>Pendiente: %1 (la línea discontinua), enviado con APPLY de la página Trigger.</translation>
    </message>
</context>
<context>
    <name>WaitingScreenOverlay</name>
    <message>
        <location filename="../src/screen/waitingscreenoverlay.cpp" line="+31"/>
        <source>Waiting for the first picture from the instrument</source>
        <translation>Esperando la primera imagen del instrumento</translation>
    </message>
</context>
<context>
    <name>WaveformFiles</name>
    <message>
        <location filename="../src/files/sigroksession.cpp" line="+21"/>
        <source>A sigrok session</source>
        <translation>Una sesión de sigrok</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>A sample rate of 0 Hz.</source>
        <translation>Una frecuencia de muestreo de 0 Hz.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/files/wavfile.cpp" line="+49"/>
        <source>%1 channels, where 1 to %2 fit.</source>
        <translation>%1 canales, donde caben de 1 a %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/files/wavfile.cpp" line="+5"/>
        <source>%1 samples a channel, where 1 to %2 fit.</source>
        <translation>%1 muestras por canal, donde caben de 1 a %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/files/wavfile.cpp" line="+6"/>
        <source>Channels of %1 and of %2 samples.</source>
        <translation>Canales de %1 y de %2 muestras.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A channel name other than letters, digits, &apos;_&apos;, &apos;-&apos; and blanks.</source>
        <translation>Un nombre de canal con algo distinto de letras, dígitos, &apos;_&apos;, &apos;-&apos; y espacios.</translation>
    </message>
    <message>
        <location filename="../src/files/waveformvolts.cpp" line="+48"/>
        <source>The refresh holds no whole waveforms.</source>
        <translation>La actualización no contiene formas de onda completas.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: the scale &quot;%2&quot; does not read as volts.</source>
        <translation>%1: la escala &quot;%2&quot; no se lee como voltios.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 needs the sample rate, and the time base &quot;%2&quot; does not read as a time.</source>
        <translation>%1 necesita la frecuencia de muestreo, y la base de tiempos &quot;%2&quot; no se lee como un tiempo.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 holds a whole number of samples a second, and the time base &quot;%2&quot; gives %3.</source>
        <translation>%1 guarda un número entero de muestras por segundo, y la base de tiempos &quot;%2&quot; da %3.</translation>
    </message>
    <message>
        <location filename="../src/files/wavfile.cpp" line="-45"/>
        <source>A WAV file</source>
        <translation>Un archivo WAV</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>A WAV file of %1 channels holds 1 to %2 samples a second, not %3.</source>
        <translation>Un archivo WAV de %1 canales guarda de 1 a %2 muestras por segundo, no %3.</translation>
    </message>
</context>
<context>
    <name>WindowFunction</name>
    <message>
        <location filename="../src/analysis/windowfunction.cpp" line="+40"/>
        <source>Rectangular</source>
        <translation>Rectangular</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Flat top</source>
        <translation>Flat top</translation>
    </message>
</context>
<context>
    <name>XyWindow</name>
    <message>
        <location filename="../src/analysis/xywindow.ui" line="+16"/>
        <source>XY</source>
        <translation>XY</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Persistence (refreshes):</source>
        <translation>Persistencia (actualizaciones):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>How many refreshes are drawn, older ones fainter</source>
        <translation>Cuántas actualizaciones se dibujan, las más antiguas más tenues</translation>
    </message>
    <message>
        <location filename="../src/analysis/xywindow.cpp" line="+66"/>
        <source>Waiting for the first picture</source>
        <translation>Esperando la primera imagen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>CH1 %1/div across, CH2 %2/div up</source>
        <translation>CH1 %1/div en horizontal, CH2 %2/div en vertical</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>History %1 - not live</source>
        <extracomment>Over the XY plot while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>Historial %1 - no en directo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paused</source>
        <translation>En pausa</translation>
    </message>
</context>
</TS>
