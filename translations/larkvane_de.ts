<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Analysis</name>
    <message>
        <location filename="../src/analysis/mathchannel.cpp" line="+68"/>
        <source>math channel off</source>
        <translation>Mathematikkanal aus</translation>
    </message>
    <message>
        <location filename="../src/analysis/mathtraceoverlay.cpp" line="+46"/>
        <location filename="../src/analysis/trace.cpp" line="+27"/>
        <source>no waveform</source>
        <translation>keine Kurve</translation>
    </message>
    <message>
        <location filename="../src/analysis/trace.cpp" line="-9"/>
        <source>scale &quot;%1&quot; does not read as volts per division</source>
        <translation>Skala „%1“ lässt sich nicht als Volt pro Teilung lesen</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>channel off</source>
        <translation>Kanal aus</translation>
    </message>
</context>
<context>
    <name>AnalysisTools</name>
    <message>
        <location filename="../src/analysis/analysistools.cpp" line="+32"/>
        <source>Spectrum...</source>
        <translation>Spektrum...</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>XY...</source>
        <translation>XY...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Math Channel</source>
        <translation>Mathematikkanal</translation>
    </message>
    <message>
        <location line="+94"/>
        <location line="+26"/>
        <source>Math %1</source>
        <translation>Mathematik %1</translation>
    </message>
</context>
<context>
    <name>BodePlot</name>
    <message>
        <location filename="../src/response/bodeplot.cpp" line="+55"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gain (dB)</source>
        <translation>Verstärkung (dB)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phase (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Gain</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Poor fit or clipped</source>
        <translation>Schlechte Anpassung oder abgeschnitten</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reading</source>
        <translation>Ablesung</translation>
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
        <translation>Aufruf: %1 [Optionen] [Qt-Optionen]
Fernbedienung für ein zweikanaliges USB-Handoszilloskop.
Ohne Optionen öffnet es das Gerät (USB 5345:1234) und zeigt seinen Bildschirm.

Optionen:
  -h, --help        Diese Hilfe zeigen und beenden.
  -v, --version     Namen und Version des Programms zeigen und beenden.
  --reset-settings  Ohne gespeicherte Einstellungen starten: Orte und
                    Größen der Fenster, Vollbild, Aktualisierungsrate und
                    die zuletzt benutzten Ordner vergessen.
  --scpi PORT       Das Gerät Skripten und Laborwerkzeugen als rohen
                    SCPI-Socket auf PORT bereitstellen (üblich ist 5025;
                    0 wählt einen freien Port), neben dem Live-Fenster.
  --scpi-listen ADDRESS
                    Die Adresse, auf der der Server lauscht (Standard
                    127.0.0.1). Wer den Port erreicht, kann die
                    Einstellungen des Geräts und den Ausgang seines
                    Generators ändern.
  --scpi-allow NETWORK
                    Auch Clients aus NETWORK zulassen (192.168.1.0/24,
                    ::1/128; mehrfach angebbar). Loopback ist immer
                    zugelassen.
  --headless        Mit --scpi: das Gerät ohne Fenster und ohne Anzeige
                    bereitstellen, bis SIGINT oder SIGTERM.
  --open FILE       Die Aufzeichnung FILE (.lvrec) in einem eigenen Fenster
                    zeigen, ohne Gerät: an keines wird etwas gesendet.
  --record FILE     Jede Aktualisierung von Anfang an in FILE (.lvrec)
                    aufzeichnen; die Aufnahmetaste des Fensters beendet es.
                    Nicht mit --headless, das nichts aufzuzeichnen hat.
  --record-limit LIMIT
                    Die Aufzeichnung bei einer Größe oder Zeit beenden
                    (2GiB, 500MB, 8h, 90min).
  --sweep START:STOP:PER_DECADE[:AMPLITUDE]
                    Den Generator von START bis STOP Hertz (10, 2.5k, 1M)
                    mit PER_DECADE Punkten je Dekade (5 bis 50) und
                    AMPLITUDE Volt (Vorgabe 1) durchlaufen lassen und CH1
                    (Ausgang des Generators) gegen CH2 (Ausgang der
                    Schaltung) messen; was der Durchlauf ändert, wird danach
                    zurückgesetzt. Im Fenster Frequenzgang, oder ohne
                    Fenster mit --headless.
  --sweep-csv FILE  Die Punkte des Durchlaufs am Ende in FILE (CSV)
                    schreiben; --headless --sweep braucht es.

Die Standardoptionen von Qt werden an Qt weitergegeben, zum Beispiel:
  -platform NAME      das Fenstersystem-Plugin (xcb, wayland, offscreen)
  -style NAME         der Widget-Stil (fusion, windows)
  -stylesheet FILE    ein Stylesheet über dem des Programms
  -display HOST:N     die X-Anzeige

Exit-Status: 0, wenn das Fenster geschlossen wird oder nach --help und
--version, oder wenn --headless mit SIGINT oder SIGTERM endet; 1, wenn
--headless nicht lauschen kann oder sein --sweep nicht vollständig lief; 2 bei
einer falschen Option, 3, wenn sich die Aufzeichnung von --open nicht öffnen
lässt, 255, wenn sich kein Gerät öffnen lässt.
</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>Show this help and exit.</source>
        <translation>Diese Hilfe zeigen und beenden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show the name and version and exit.</source>
        <translation>Namen und Version zeigen und beenden.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start with no settings kept.</source>
        <translation>Ohne gespeicherte Einstellungen starten.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Serve the instrument on a SCPI socket.</source>
        <translation>Das Gerät über einen SCPI-Socket bereitstellen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The address the server listens on.</source>
        <translation>Die Adresse, auf der der Server lauscht.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Admit clients from a network.</source>
        <translation>Clients aus einem Netz zulassen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Serve without a window.</source>
        <translation>Ohne Fenster bereitstellen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show a recording without an instrument.</source>
        <translation>Eine Aufzeichnung ohne Gerät zeigen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Record every refresh into a file.</source>
        <translation>Jede Aktualisierung in eine Datei aufzeichnen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Stop the recording at a size or time.</source>
        <translation>Die Aufzeichnung bei einer Größe oder Zeit beenden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Sweep the generator&apos;s frequency.</source>
        <translation>Die Frequenz des Generators durchlaufen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write the sweep&apos;s points to a CSV file.</source>
        <translation>Die Punkte des Durchlaufs in eine CSV-Datei schreiben.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>--scpi needs a port from 0 to 65535, not &quot;%1&quot;.</source>
        <translation>--scpi braucht einen Port von 0 bis 65535, nicht „%1“.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--scpi-listen needs an IP address, not &quot;%1&quot;.</source>
        <translation>--scpi-listen braucht eine IP-Adresse, nicht „%1“.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--scpi-allow needs a network such as 192.168.1.0/24, not &quot;%1&quot;.</source>
        <translation>--scpi-allow braucht ein Netz wie 192.168.1.0/24, nicht „%1“.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>--open shows a recording without an instrument; it cannot go with --scpi or --headless.</source>
        <translation>--open zeigt eine Aufzeichnung ohne Gerät; es geht nicht zusammen mit --scpi oder --headless.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--open needs a file.</source>
        <translation>--open braucht eine Datei.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>--record records the window&apos;s refreshes; it cannot go with --headless or --open.</source>
        <translation>--record zeichnet die Aktualisierungen des Fensters auf; es geht nicht mit --headless oder --open.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>--record needs a file.</source>
        <translation>--record braucht eine Datei.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>--record-limit needs --record FILE.</source>
        <translation>--record-limit braucht --record FILE.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--sweep measures the instrument; it cannot go with --open, nor with --scpi when --headless.</source>
        <translation>--sweep misst am Gerät; es geht nicht mit --open, und mit --headless nicht mit --scpi.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>--headless --sweep needs --sweep-csv FILE.</source>
        <translation>--headless --sweep braucht --sweep-csv FILE.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>--sweep-csv needs --sweep START:STOP:PER_DECADE.</source>
        <translation>--sweep-csv braucht --sweep START:STOP:PER_DECADE.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--%1 needs --scpi PORT.</source>
        <extracomment>%1 is an option&apos;s name without its dashes, such as &quot;headless&quot;.</extracomment>
        <translation>--%1 braucht --scpi PORT.</translation>
    </message>
</context>
<context>
    <name>ConnectionIndicator</name>
    <message>
        <location filename="../src/screen/connectionindicator.cpp" line="+9"/>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument is not connected. Larkvane reconnects by itself as soon as it is plugged in again.</source>
        <translation>Das Gerät ist nicht verbunden. Larkvane verbindet sich von selbst wieder, sobald es wieder eingesteckt ist.</translation>
    </message>
</context>
<context>
    <name>CursorOverlay</name>
    <message>
        <location filename="../src/screen/cursoroverlay.cpp" line="+48"/>
        <source>Cursors</source>
        <translation>Cursor</translation>
    </message>
</context>
<context>
    <name>CursorReadout</name>
    <message>
        <location filename="../src/measure/cursorreadout.cpp" line="+54"/>
        <source>time base not readable: &apos;%1&apos;</source>
        <translation>Zeitbasis nicht lesbar: „%1“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>time cursors at the same place</source>
        <translation>Zeitcursor an derselben Stelle</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+51"/>
        <source>time cursors off</source>
        <translation>Zeitcursor aus</translation>
    </message>
    <message>
        <location line="-37"/>
        <source>level cursors off</source>
        <translation>Pegelcursor aus</translation>
    </message>
</context>
<context>
    <name>DisplayDescriber</name>
    <message>
        <location filename="../src/access/displaydescriber.cpp" line="+16"/>
        <source>Instrument screen</source>
        <translation>Bildschirm des Messgeräts</translation>
    </message>
</context>
<context>
    <name>DisplayDescription</name>
    <message>
        <location filename="../src/access/displaydescription.cpp" line="+14"/>
        <source>%1: off.</source>
        <translation>%1: aus.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1: %2 per division, %3 coupling.</source>
        <translation>%1: %2 pro Teilung, Kopplung %3.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>No picture yet.</source>
        <translation>Noch kein Bild.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No picture yet: %1.</source>
        <translation>Noch kein Bild: %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Paused: the picture is held still.</source>
        <translation>Angehalten: Das Bild steht still.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not live: %1.</source>
        <translation>Nicht live: %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Live.</source>
        <translation>Live.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Time base %1 per division.</source>
        <translation>Zeitbasis %1 pro Teilung.</translation>
    </message>
</context>
<context>
    <name>DisplayWindows</name>
    <message>
        <location filename="../src/view/displaywindows.cpp" line="+34"/>
        <source>Full Screen</source>
        <translation>Vollbild</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Detach Display</source>
        <translation>Anzeige abtrennen</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>%1 Full Screen</source>
        <extracomment>A window&apos;s title; %1 is the main window&apos;s title (&quot;Larkvane&quot;).</extracomment>
        <translation>%1 Vollbild</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>%1 Display</source>
        <extracomment>A window&apos;s title; %1 is the main window&apos;s title (&quot;Larkvane&quot;).</extracomment>
        <translation>%1 Anzeige</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseTools</name>
    <message>
        <location filename="../src/response/frequencyresponsetools.cpp" line="+30"/>
        <source>Frequency Response...</source>
        <translation>Frequenzgang...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sweep the generator and plot gain and phase against frequency</source>
        <translation>Den Generator durchlaufen lassen und Verstärkung und Phase über der Frequenz zeichnen</translation>
    </message>
</context>
<context>
    <name>FrequencyResponseWindow</name>
    <message>
        <location filename="../src/response/frequencyresponsewindow.ui" line="+16"/>
        <source>Frequency Response</source>
        <translation>Frequenzgang</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sweep</source>
        <translation>Durchlauf</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Start:</source>
        <translation>Start:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The first frequency of the sweep, 1 Hz to 1 MHz</source>
        <translation>Die erste Frequenz des Durchlaufs, 1 Hz bis 1 MHz</translation>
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
        <translation>Ende:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The last frequency of the sweep, 1 Hz to 1 MHz</source>
        <translation>Die letzte Frequenz des Durchlaufs, 1 Hz bis 1 MHz</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Points per decade:</source>
        <translation>Punkte je Dekade:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Frequencies measured in each decade, evenly on a log scale</source>
        <translation>In jeder Dekade gemessene Frequenzen, gleichmäßig auf einer logarithmischen Skala</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Amplitude:</source>
        <translation>Amplitude:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The generator’s amplitude during the sweep</source>
        <translation>Die Amplitude des Generators während des Durchlaufs</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> V</source>
        <translation> V</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Input:</source>
        <translation>Eingang:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The channel wired to the generator’s output (the circuit’s input)</source>
        <translation>Der Kanal am Ausgang des Generators (dem Eingang der Schaltung)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Output:</source>
        <translation>Ausgang:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The channel on the circuit’s output</source>
        <translation>Der Kanal am Ausgang der Schaltung</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Settling:</source>
        <translation>Einschwingen:</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Drop refreshes</source>
        <translation>Aktualisierungen verwerfen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Refreshes dropped after each change</source>
        <translation>Nach jeder Änderung verworfene Aktualisierungen</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Keep the channels in range</source>
        <translation>Die Kanäle im Bereich halten</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Automatic: measure until refreshes agree, averaging as many as the noise asks for. Otherwise: drop this many refreshes after each change</source>
        <translation>Automatisch: messen, bis Aktualisierungen übereinstimmen, und so viele mitteln, wie das Rauschen verlangt. Sonst: so viele Aktualisierungen nach jeder Änderung verwerfen</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Step a channel’s volts per division when it clips, or shows small where a finer step would hold it, and measure the point again</source>
        <translation>Die Volt pro Teilung eines Kanals umschalten, wenn er abgeschnitten wird oder klein erscheint, wo eine feinere Stufe ihn fassen würde, und den Punkt erneut messen</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>−3 dB from:</source>
        <translation>−3 dB ab:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>What the −3 dB frequencies are measured from</source>
        <translation>Wovon aus die −3-dB-Frequenzen gemessen werden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gain at the lowest frequency</source>
        <translation>Verstärkung bei der niedrigsten Frequenz</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Peak gain</source>
        <translation>Höchste Verstärkung</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Start sends, and puts back after:</source>
        <translation>Start sendet und setzt danach zurück:</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>What Start sends first, and what goes back after the sweep</source>
        <translation>Was Start zuerst sendet und was nach dem Durchlauf zurückgesetzt wird</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start the sweep: the settings listed above are sent, and put back after</source>
        <translation>Den Durchlauf starten: die oben aufgeführten Einstellungen werden gesendet und danach zurückgesetzt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stop the sweep and put the settings back</source>
        <translation>Den Durchlauf anhalten und die Einstellungen zurücksetzen</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Points measured</source>
        <translation>Gemessene Punkte</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>At:</source>
        <translation>Bei:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>A frequency to read the gain and phase at, between the points measured</source>
        <translation>Eine Frequenz, bei der Verstärkung und Phase abgelesen werden, zwischen den gemessenen Punkten</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>The points of the sweep</source>
        <translation>Die Punkte des Durchlaufs</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save the points as CSV, with the sweep’s settings in its head</source>
        <translation>Die Punkte als CSV speichern, mit den Einstellungen des Durchlaufs im Kopf</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Save Plot...</source>
        <translation>Diagramm speichern...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save the plot as a PNG picture</source>
        <translation>Das Diagramm als PNG-Bild speichern</translation>
    </message>
    <message>
        <location filename="../src/response/frequencyresponsewindow.cpp" line="+29"/>
        <source>cancelled</source>
        <translation>abgebrochen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the instrument was unplugged; what the sweep changed goes back once it is back</source>
        <translation>das Gerät wurde abgesteckt; was der Durchlauf geändert hat, wird zurückgesetzt, sobald es wieder da ist</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Bode plot</source>
        <translation>Bode-Diagramm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequency response table</source>
        <translation>Frequenzgang-Tabelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>What Start sends and puts back</source>
        <translation>Was Start sendet und zurücksetzt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sweep progress</source>
        <translation>Fortschritt des Durchlaufs</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saved %1</source>
        <translation>%1 gespeichert</translation>
    </message>
    <message numerus="yes">
        <location line="+40"/>
        <source>Settings put back: %n command(s) sent.</source>
        <translation>
            <numerusform>Einstellungen zurückgesetzt: %n Befehl gesendet.</numerusform>
            <numerusform>Einstellungen zurückgesetzt: %n Befehle gesendet.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+67"/>
        <source>The sweep cannot start: %1</source>
        <translation>Der Durchlauf kann nicht starten: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Reading what the sweep will put back...</source>
        <translation>Lese, was der Durchlauf zurücksetzen wird...</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Start sends first:</source>
        <translation>Start sendet zuerst:</translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>then a frequency and time base for each of the %n point(s).</source>
        <translation>
            <numerusform>dann eine Frequenz und Zeitbasis für den %n Punkt.</numerusform>
            <numerusform>dann eine Frequenz und Zeitbasis für jeden der %n Punkte.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>When the sweep ends, is cancelled or this window closes, these go back to:</source>
        <translation>Wenn der Durchlauf endet, abgebrochen wird oder dieses Fenster schließt, werden diese zurückgesetzt auf:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>(not known yet: read before the first point)</source>
        <translation>(noch nicht bekannt: wird vor dem ersten Punkt gelesen)</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Measuring %1: point %2 of %3</source>
        <translation>Messe %1: Punkt %2 von %3</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>, about %n s left</source>
        <translation>
            <numerusform>, noch etwa %n s</numerusform>
            <numerusform>, noch etwa %n s</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>Sweep complete: %n point(s).</source>
        <translation>
            <numerusform>Durchlauf vollständig: %n Punkt.</numerusform>
            <numerusform>Durchlauf vollständig: %n Punkte.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sweep stopped: %1</source>
        <translation>Durchlauf angehalten: %1</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>−3 dB: no points yet</source>
        <translation>−3 dB: noch keine Punkte</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the peak gain, %1 dB</source>
        <translation>der höchsten Verstärkung, %1 dB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the gain at the lowest frequency, %1 dB</source>
        <translation>der Verstärkung bei der niedrigsten Frequenz, %1 dB</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>−3 dB from %1: %2</source>
        <translation>−3 dB ab %1: %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>not crossed</source>
        <translation>nicht unterschritten</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 dB, %2°</source>
        <translation>%1 dB, %2°</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>outside the points measured</source>
        <translation>außerhalb der gemessenen Punkte</translation>
    </message>
</context>
<context>
    <name>FrequencySweep</name>
    <message>
        <location filename="../src/response/frequencysweep.cpp" line="+100"/>
        <source>A sweep is running.</source>
        <translation>Ein Durchlauf läuft.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The settings the last sweep changed go back once the instrument is back.</source>
        <translation>Die Einstellungen, die der letzte Durchlauf geändert hat, werden zurückgesetzt, sobald das Gerät wieder da ist.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No instrument is connected.</source>
        <translation>Kein Gerät ist angeschlossen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No picture from the instrument yet.</source>
        <translation>Noch kein Bild vom Gerät.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH%1 is off: switch it on to sweep.</source>
        <translation>CH%1 ist aus: zum Durchlauf einschalten.</translation>
    </message>
</context>
<context>
    <name>GapTimeline</name>
    <message>
        <location filename="../src/viewer/gaptimeline.cpp" line="+22"/>
        <source>Recording timeline</source>
        <translation>Zeitleiste der Aufzeichnung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole recording: gaps shaded, the chosen range as a band. Click to show a refresh, drag to choose a range.</source>
        <translation>Die ganze Aufzeichnung: Lücken schattiert, der gewählte Bereich als Band. Klicken zeigt eine Aktualisierung, Ziehen wählt einen Bereich.</translation>
    </message>
</context>
<context>
    <name>HistoryControls</name>
    <message>
        <location filename="../src/history/historycontrols.cpp" line="+36"/>
        <source>Back One Refresh</source>
        <translation>Eine Aktualisierung zurück</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forward One Refresh</source>
        <translation>Eine Aktualisierung vor</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Back to Live</source>
        <translation>Zurück zu live</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Refresh shown</source>
        <translation>Gezeigte Aktualisierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The refreshes kept, oldest at the left: drag to show one from before (Alt+Left, Alt+Right)</source>
        <translation>Die behaltenen Aktualisierungen, die älteste links: ziehen, um eine frühere zu zeigen (Alt+Links, Alt+Rechts)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show the instrument&apos;s latest refresh again (Alt+End)</source>
        <translation>Wieder die neueste Aktualisierung des Geräts zeigen (Alt+Ende)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>When the refresh shown came from the instrument</source>
        <translation>Wann die gezeigte Aktualisierung vom Gerät kam</translation>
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
        <translation>Verlauf %1 - vor %2 - nicht live</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>History: %1 of %2 refreshes back</source>
        <translation>Verlauf: %1 von %2 Aktualisierungen zurück</translation>
    </message>
</context>
<context>
    <name>LivenessWatch</name>
    <message>
        <location filename="../src/refresh/livenesswatch.cpp" line="+139"/>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Not live</source>
        <translation>Nicht live</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>No picture from the instrument yet - the instrument does not answer</source>
        <translation>Noch kein Bild vom Gerät - das Gerät antwortet nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No picture from the instrument yet - incomplete answers from the instrument</source>
        <translation>Noch kein Bild vom Gerät - unvollständige Antworten vom Gerät</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>No picture from the instrument yet - the link was lost</source>
        <translation>Noch kein Bild vom Gerät - die Verbindung ging verloren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No picture from the instrument yet</source>
        <translation>Noch kein Bild vom Gerät</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Last picture before the link was lost - not live</source>
        <translation>Letztes Bild vor dem Verbindungsverlust - nicht live</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Reconnected - waiting for the first picture</source>
        <translation>Wieder verbunden - warte auf das erste Bild</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The instrument does not answer - last picture, not live</source>
        <translation>Das Gerät antwortet nicht - letztes Bild, nicht live</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Late answers - the link is catching up - not live</source>
        <translation>Verspätete Antworten - die Verbindung holt auf - nicht live</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Incomplete answers from the instrument - last picture, not live</source>
        <translation>Unvollständige Antworten vom Gerät - letztes Bild, nicht live</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No new picture from the instrument - not live</source>
        <translation>Kein neues Bild vom Gerät - nicht live</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../src/mainwindow.ui" line="+117"/>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH1 Display:</source>
        <translation>CH1 Anzeige:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 shown on the screen or not - sends :CH1:DISPlay with CH1&apos;s APPLY</source>
        <translation>CH1 auf dem Bildschirm zeigen oder nicht - sendet :CH1:DISPlay mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>CH1 Coupling</source>
        <translation>CH1 Kopplung</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 input coupling - sends :CH1:COUPling with CH1&apos;s APPLY</source>
        <translation>Eingangskopplung von CH1 - sendet :CH1:COUPling mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>CH1 Probe:</source>
        <translation>CH1 Tastkopf:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 probe attenuation - sends :CH1:PROBe with CH1&apos;s APPLY</source>
        <translation>Tastkopfteiler von CH1 - sendet :CH1:PROBe mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>CH1 Scale:</source>
        <translation>CH1 Skala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 volts per division - sends :CH1:SCALe with CH1&apos;s APPLY</source>
        <translation>CH1 Volt pro Teilung - sendet :CH1:SCALe mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>CH1 Offset:</source>
        <translation>CH1 Offset:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 vertical offset in divisions - sends :CH1:OFFSet with CH1&apos;s APPLY</source>
        <translation>Vertikaler Offset von CH1 in Teilungen - sendet :CH1:OFFSet mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The CH1 offset the slider sets, in divisions - sends nothing</source>
        <translation>Der Offset von CH1, den der Schieberegler einstellt, in Teilungen - sendet nichts</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the CH1 offset slider back to 0 - sends nothing until CH1&apos;s APPLY</source>
        <translation>Setzt den Offset-Schieberegler von CH1 auf 0 zurück - sendet nichts bis zum APPLY von CH1</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CH1 Inverse:</source>
        <translation>CH1 Invertiert:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH1 shown inverted or not - sends :CH1:INVErse with CH1&apos;s APPLY</source>
        <translation>CH1 invertiert zeigen oder nicht - sendet :CH1:INVErse mit dem APPLY von CH1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Sends the six CH1 settings: :CH1:DISPlay, :CH1:COUPling, :CH1:PROBe, :CH1:SCALe, :CH1:OFFSet, :CH1:INVErse</source>
        <translation>Sendet die sechs Einstellungen von CH1: :CH1:DISPlay, :CH1:COUPling, :CH1:PROBe, :CH1:SCALe, :CH1:OFFSet, :CH1:INVErse</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>CH2 Display:</source>
        <translation>CH2 Anzeige:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 shown on the screen or not - sends :CH2:DISPlay with CH2&apos;s APPLY</source>
        <translation>CH2 auf dem Bildschirm zeigen oder nicht - sendet :CH2:DISPlay mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>CH2 Coupling:</source>
        <translation>CH2 Kopplung:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 input coupling - sends :CH2:COUPling with CH2&apos;s APPLY</source>
        <translation>Eingangskopplung von CH2 - sendet :CH2:COUPling mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>CH2 Probe:</source>
        <translation>CH2 Tastkopf:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 probe attenuation - sends :CH2:PROBe with CH2&apos;s APPLY</source>
        <translation>Tastkopfteiler von CH2 - sendet :CH2:PROBe mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>CH2 Scale:</source>
        <translation>CH2 Skala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 volts per division - sends :CH2:SCALe with CH2&apos;s APPLY</source>
        <translation>CH2 Volt pro Teilung - sendet :CH2:SCALe mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>CH2 Offset:</source>
        <translation>CH2 Offset:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 vertical offset in divisions - sends :CH2:OFFSet with CH2&apos;s APPLY</source>
        <translation>Vertikaler Offset von CH2 in Teilungen - sendet :CH2:OFFSet mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The CH2 offset the slider sets, in divisions - sends nothing</source>
        <translation>Der Offset von CH2, den der Schieberegler einstellt, in Teilungen - sendet nichts</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the CH2 offset slider back to 0 - sends nothing until CH2&apos;s APPLY</source>
        <translation>Setzt den Offset-Schieberegler von CH2 auf 0 zurück - sendet nichts bis zum APPLY von CH2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>CH2 Inverse:</source>
        <translation>CH2 Invertiert:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>CH2 shown inverted or not - sends :CH2:INVErse with CH2&apos;s APPLY</source>
        <translation>CH2 invertiert zeigen oder nicht - sendet :CH2:INVErse mit dem APPLY von CH2</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Sends the six CH2 settings: :CH2:DISPlay, :CH2:COUPling, :CH2:PROBe, :CH2:SCALe, :CH2:OFFSet, :CH2:INVErse</source>
        <translation>Sendet die sechs Einstellungen von CH2: :CH2:DISPlay, :CH2:COUPling, :CH2:PROBe, :CH2:SCALe, :CH2:OFFSet, :CH2:INVErse</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Scale:</source>
        <translation>Skala:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Time base per division - sends :HORIzontal:SCALe with APPLY</source>
        <translation>Zeitbasis pro Teilung - sendet :HORIzontal:SCALe mit APPLY</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Offset:</source>
        <translation>Offset:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Horizontal offset in divisions - sends :HORIzontal:OFFset with APPLY</source>
        <translation>Horizontaler Offset in Teilungen - sendet :HORIzontal:OFFset mit APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The horizontal offset the slider sets, in divisions - sends nothing</source>
        <translation>Der horizontale Offset, den der Schieberegler einstellt, in Teilungen - sendet nichts</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Puts the horizontal offset slider back to 0 - sends nothing until APPLY</source>
        <translation>Setzt den Schieberegler des horizontalen Offsets auf 0 zurück - sendet nichts bis APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Sends the time base and the horizontal offset: :HORIzontal:SCALe, :HORIzontal:OFFset</source>
        <translation>Sendet die Zeitbasis und den horizontalen Offset: :HORIzontal:SCALe, :HORIzontal:OFFset</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Source:</source>
        <translation>Quelle:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger source channel - sends :TRIGger:SINGle:SOURce with APPLY</source>
        <translation>Kanal der Triggerquelle - sendet :TRIGger:SINGle:SOURce mit APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Coupling:</source>
        <translation>Kopplung:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger coupling - sends :TRIGger:SINGle:COUPling with APPLY</source>
        <translation>Triggerkopplung - sendet :TRIGger:SINGle:COUPling mit APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Mode:</source>
        <translation>Modus:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger mode: AUTO, NORM or SING - sends :TRIGger:SINGle:SWEep with APPLY</source>
        <translation>Triggermodus: AUTO, NORM oder SING - sendet :TRIGger:SINGle:SWEep mit APPLY</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Slope:</source>
        <translation>Flanke:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger slope - sends :TRIGger:SINGle:EDGe with APPLY</source>
        <translation>Triggerflanke - sendet :TRIGger:SINGle:EDGe mit APPLY</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Level:</source>
        <translation>Pegel:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Trigger level, -10 V to 10 V - sends :TRIGger:SINGle:EDGE:LEVel with APPLY</source>
        <translation>Triggerpegel, -10 V bis 10 V - sendet :TRIGger:SINGle:EDGE:LEVel mit APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The trigger level the slider sets, in volts - sends nothing</source>
        <translation>Der Triggerpegel, den der Schieberegler einstellt, in Volt - sendet nichts</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Puts the trigger level slider back to 0 V - sends nothing until APPLY</source>
        <translation>Setzt den Schieberegler des Triggerpegels auf 0 V zurück - sendet nichts bis APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Sends the five trigger settings: :TRIGger:SINGle:SOURce, :TRIGger:SINGle:COUPling, :TRIGger:SINGle:EDGe, :TRIGger:SINGle:SWEep, :TRIGger:SINGle:EDGE:LEVel</source>
        <translation>Sendet die fünf Triggereinstellungen: :TRIGger:SINGle:SOURce, :TRIGger:SINGle:COUPling, :TRIGger:SINGle:EDGe, :TRIGger:SINGle:SWEep, :TRIGger:SINGle:EDGE:LEVel</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Generator</source>
        <translation>Generator</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Active:</source>
        <translation>Aktiv:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator output on or off - sends :CHAN with APPLY</source>
        <translation>Generatorausgang ein oder aus - sendet :CHAN mit APPLY</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Function:</source>
        <translation>Funktion:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator waveform - sends :FUNC with APPLY</source>
        <translation>Kurvenform des Generators - sendet :FUNC mit APPLY</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Amplitude (V):</source>
        <translation>Amplitude (V):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator amplitude in volts - sends :FUNCtion:AMPLitude with APPLY</source>
        <translation>Amplitude des Generators in Volt - sendet :FUNCtion:AMPLitude mit APPLY</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Frequency (Hz):</source>
        <translation>Frequenz (Hz):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator frequency in hertz - sends :FUNCtion:FREQuency with APPLY</source>
        <translation>Frequenz des Generators in Hertz - sendet :FUNCtion:FREQuency mit APPLY</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Offset (V):</source>
        <translation>Offset (V):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator offset in volts - sends :FUNCtion:OFFSet with APPLY</source>
        <translation>Offset des Generators in Volt - sendet :FUNCtion:OFFSet mit APPLY</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Pulse width (s):</source>
        <translation>Pulsbreite (s):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Generator pulse width - sends :FUNCtion:WIDTh with APPLY</source>
        <translation>Pulsbreite des Generators - sendet :FUNCtion:WIDTh mit APPLY</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Sends the six generator settings: :FUNC, :FUNCtion:AMPLitude, :FUNCtion:FREQuency, :FUNCtion:OFFSet, :FUNCtion:WIDTh, :CHAN</source>
        <translation>Sendet die sechs Generatoreinstellungen: :FUNC, :FUNCtion:AMPLitude, :FUNCtion:FREQuency, :FUNCtion:OFFSet, :FUNCtion:WIDTh, :CHAN</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>MISC</source>
        <translation>SONSTIGES</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Copies the screen image (960 x 720) to the clipboard - sends nothing</source>
        <translation>Kopiert das Bildschirmbild (960 x 720) in die Zwischenablage - sendet nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>ScreenShot</source>
        <translation>Bildschirmfoto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the screen image as a PNG file (Ctrl+S) - sends nothing</source>
        <translation>Speichert das Bildschirmbild als PNG-Datei (Strg+S) - sendet nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the samples of both traces of the last refresh as a CSV file (Ctrl+E) - sends nothing</source>
        <translation>Speichert die Abtastwerte beider Kurven der letzten Aktualisierung als CSV-Datei (Strg+E) - sendet nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Opens the Measurements window, worked out from each refresh - sends nothing of its own</source>
        <translation>Öffnet das Fenster Messungen, aus jeder Aktualisierung berechnet - sendet nichts Eigenes</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+205"/>
        <source>Measurements...</source>
        <translation>Messungen...</translation>
    </message>
    <message>
        <location line="-198"/>
        <source>Refresh rate:</source>
        <translation>Aktualisierungsrate:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>How often the live screen is refreshed - each refresh sends :DATa:WAVe:SCReen:HEAD?, :HORIzontal:OFFset?, :DATA:WAVE:SCREen:CH1? and :DATA:WAVE:SCREen:CH2?</source>
        <translation>Wie oft der Live-Bildschirm aktualisiert wird - jede Aktualisierung sendet :DATa:WAVe:SCReen:HEAD?, :HORIzontal:OFFset?, :DATA:WAVE:SCREen:CH1? und :DATA:WAVE:SCREen:CH2?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>As fast as the instrument answers</source>
        <translation>So schnell, wie das Gerät antwortet</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Holds the live screen still (Space on the screen) - while paused the refresh sends nothing</source>
        <translation>Hält den Live-Bildschirm an (Leertaste auf dem Bildschirm) - während der Pause sendet die Aktualisierung nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Reads the settings the screen does not report from the instrument again (probe, offset and inversion of both channels, trigger sweep, generator) - sends :CH1:PROBe?, :CH1:OFFSet?, :CH1:INVErse?, the same for CH2, :TRIGger:SINGle:SWEep?, :FUNC?, :FUNCtion:AMPLitude?, :FUNCtion:FREQuency?, :FUNCtion:OFFSet?, :FUNCtion:WIDTh? and :CHAN?</source>
        <translation>Liest die Einstellungen, die der Bildschirm nicht meldet, erneut vom Gerät (Tastkopf, Offset und Invertierung beider Kanäle, Triggermodus, Generator) - sendet :CH1:PROBe?, :CH1:OFFSet?, :CH1:INVErse?, dasselbe für CH2, :TRIGger:SINGle:SWEep?, :FUNC?, :FUNCtion:AMPLitude?, :FUNCtion:FREQuency?, :FUNCtion:OFFSet?, :FUNCtion:WIDTh? und :CHAN?</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+166"/>
        <source>Read settings from instrument</source>
        <translation>Einstellungen vom Gerät lesen</translation>
    </message>
    <message>
        <location line="-159"/>
        <source>Opens the Spectrum window, worked out from each refresh (Ctrl+Shift+F) - sends nothing of its own</source>
        <translation>Öffnet das Fenster Spektrum, aus jeder Aktualisierung berechnet (Strg+Umschalt+F) - sendet nichts Eigenes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Spectrum...</source>
        <translation>Spektrum...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Prints the screen image with a caption line, through a print preview, to a printer or a PDF file (Ctrl+P) - sends nothing</source>
        <translation>Druckt das Bildschirmbild mit einer Beschriftungszeile über eine Druckvorschau auf einen Drucker oder in eine PDF-Datei (Strg+P) – sendet nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Print...</source>
        <translation>Drucken...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Records every refresh into a file to step through and open later (Ctrl+R) - sends nothing of its own, but for the sweep&apos;s SING again when re-arming after each capture</source>
        <translation>Zeichnet jede Aktualisierung in eine Datei auf, um sie später durchzugehen und zu öffnen (Strg+R) - sendet nichts Eigenes, außer dem erneuten SING des Sweeps beim Neuscharfschalten nach jeder Erfassung</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+118"/>
        <source>Record...</source>
        <translation>Aufzeichnen...</translation>
    </message>
    <message>
        <location line="-111"/>
        <source>Opens the Frequency Response window: the generator swept through frequencies, the circuit&apos;s gain and phase plotted (Ctrl+Shift+B) - sends nothing until Start, and puts back what it changed</source>
        <translation>Öffnet das Fenster Frequenzgang: der Generator durchläuft Frequenzen, Verstärkung und Phase der Schaltung werden gezeichnet (Strg+Umschalt+B) - sendet nichts vor Start und setzt zurück, was es geändert hat</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Frequency Response...</source>
        <translation>Frequenzgang...</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Command:</source>
        <translation>Befehl:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Any SCPI command, for example *IDN? - sent as typed with Send</source>
        <translation>Ein beliebiger SCPI-Befehl, zum Beispiel *IDN? - wird mit Senden so gesendet, wie er eingegeben ist</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Sends the command and shows the instrument&apos;s answer below</source>
        <translation>Sendet den Befehl und zeigt darunter die Antwort des Geräts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Answer:</source>
        <translation>Antwort:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Shows the instrument&apos;s answer to the last command - sends nothing</source>
        <translation>Zeigt die Antwort des Geräts auf den letzten Befehl - sendet nichts</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ende</source>
        <translation>Ende</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Copy Screen Image</source>
        <translation>Bildschirmbild kopieren</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Save Screen Image...</source>
        <translation>Bildschirmbild speichern...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Waveforms...</source>
        <translation>Kurven exportieren...</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Open Recording...</source>
        <translation>Aufzeichnung öffnen...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>SCPI Server...</source>
        <translation>SCPI-Server...</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Print Screen...</source>
        <translation>Bildschirm drucken...</translation>
    </message>
    <message>
        <location filename="../src/instrumentstart.cpp" line="+17"/>
        <source>No Scope</source>
        <translation>Kein Oszilloskop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No Scope connected
Connect Scope and configure as HID-Device
run install.sh as root if you&apos;re on Linux
Install Driver if you&apos;re on Windows</source>
        <translation>Kein Oszilloskop verbunden
Oszilloskop anschließen und als HID-Gerät einrichten
unter Linux install.sh als root ausführen
unter Windows den Treiber installieren</translation>
    </message>
    <message>
        <location filename="../src/mainwindow.cpp" line="+152"/>
        <source>Instrument screen and settings pages</source>
        <translation>Bildschirm des Messgeräts und Einstellungsseiten</translation>
    </message>
</context>
<context>
    <name>MathChannel</name>
    <message>
        <location filename="../src/analysis/mathchannel.cpp" line="-51"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
</context>
<context>
    <name>MathTraceOverlay</name>
    <message>
        <location filename="../src/analysis/mathtraceoverlay.cpp" line="+14"/>
        <source>Math off: %1</source>
        <translation>Mathematik aus: %1</translation>
    </message>
</context>
<context>
    <name>Measure</name>
    <message>
        <location filename="../src/measure/measurements.cpp" line="+51"/>
        <source>beyond the range of numbers</source>
        <translation>außerhalb des Zahlenbereichs</translation>
    </message>
    <message>
        <location filename="../src/measure/cursorreadout.cpp" line="+17"/>
        <location filename="../src/measure/measurements.cpp" line="+346"/>
        <location line="+14"/>
        <source>no waveform</source>
        <translation>keine Kurve</translation>
    </message>
    <message>
        <location line="-4"/>
        <location filename="../src/measure/measurements.cpp" line="-177"/>
        <source>channel off</source>
        <translation>Kanal aus</translation>
    </message>
    <message>
        <location filename="../src/measure/measurements.cpp" line="+46"/>
        <location line="+11"/>
        <source>amplitude is zero</source>
        <translation>Amplitude ist null</translation>
    </message>
    <message>
        <location line="-5"/>
        <location line="+45"/>
        <source>no complete pulse on screen</source>
        <translation>kein vollständiger Puls auf dem Bildschirm</translation>
    </message>
    <message>
        <location line="-39"/>
        <source>signal too small to time</source>
        <translation>Signal zu klein für eine Zeitmessung</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>fewer than two periods on screen</source>
        <translation>weniger als zwei Perioden auf dem Bildschirm</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>no complete edge on screen</source>
        <translation>keine vollständige Flanke auf dem Bildschirm</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>clipped</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>no scale per division</source>
        <translation>keine Skala pro Teilung</translation>
    </message>
    <message>
        <location filename="../src/measure/measurements.h" line="+62"/>
        <source>Max</source>
        <translation>Max</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Peak-to-peak</source>
        <translation>Spitze-Spitze</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Mean</source>
        <translation>Mittelwert</translation>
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
        <translation>Oberer Pegel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Base</source>
        <translation>Unterer Pegel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Amplitude</source>
        <translation>Amplitude</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Frequency</source>
        <translation>Frequenz</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Period</source>
        <translation>Periode</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Positive width</source>
        <translation>Positive Pulsbreite</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Negative width</source>
        <translation>Negative Pulsbreite</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Duty cycle</source>
        <translation>Tastgrad</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Rise time</source>
        <translation>Anstiegszeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fall time</source>
        <translation>Abfallzeit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Overshoot</source>
        <translation>Überschwingen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Preshoot</source>
        <translation>Vorschwingen</translation>
    </message>
</context>
<context>
    <name>MeasurementLog</name>
    <message>
        <location filename="../src/measurelog/measurementlog.cpp" line="+99"/>
        <source>The file or its folder was removed or replaced while the log was being written.</source>
        <translation>Die Datei oder ihr Ordner wurde entfernt oder ersetzt, während das Protokoll geschrieben wurde.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>MeasurementLogController</name>
    <message>
        <location filename="../src/measurelog/measurementlogcontroller.cpp" line="+99"/>
        <source>Record Measurements</source>
        <translation>Messungen aufzeichnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Record...</source>
        <translation>Aufzeichnen...</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The measurement log &quot;%1&quot; has stopped: it could not be written.
%2

%3</source>
        <translation>Das Messprotokoll „%1“ wurde angehalten: Es konnte nicht geschrieben werden.
%2

%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The 1 row written before is complete.</source>
        <translation>Die zuvor geschriebene 1 Zeile ist vollständig.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The %1 rows written before are complete.</source>
        <translation>Die zuvor geschriebenen %1 Zeilen sind vollständig.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The measurement log &quot;%1&quot; could not be started.
%2</source>
        <translation>Das Messprotokoll „%1“ konnte nicht gestartet werden.
%2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Measurement log</source>
        <translation>Messprotokoll</translation>
    </message>
</context>
<context>
    <name>MeasurementTableModel</name>
    <message>
        <location filename="../src/measurewindow/measurementtablemodel.cpp" line="+117"/>
        <source>(off)</source>
        <translation>(aus)</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>no refresh measured yet</source>
        <translation>noch keine Aktualisierung gemessen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>channel off</source>
        <translation>Kanal aus</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>no value since the statistics were reset</source>
        <translation>kein Wert seit dem Zurücksetzen der Statistik</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>some values are only upper bounds</source>
        <translation>manche Werte sind nur Obergrenzen</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Measurement</source>
        <translation>Messung</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is off: %2</source>
        <translation>%1 ist aus: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is off: its values are not measured</source>
        <translation>%1 ist aus: Seine Werte werden nicht gemessen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 runs off the screen: values that depend on its extremes or levels are not shown</source>
        <translation>%1 läuft über den Bildschirmrand: Werte, die von seinen Extremen oder Pegeln abhängen, werden nicht gezeigt</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 (off)</source>
        <translation>%1 (aus)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 clipped</source>
        <translation>%1 abgeschnitten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 mean</source>
        <translation>%1 Mittel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 min</source>
        <translation>%1 Min</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 max</source>
        <translation>%1 Max</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 std dev</source>
        <translation>%1 Std.-Abw.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 count</source>
        <translation>%1 Anzahl</translation>
    </message>
</context>
<context>
    <name>MeasurementTrend</name>
    <message>
        <location filename="../src/measurewindow/measurementtrend.cpp" line="+68"/>
        <source>Trend chart</source>
        <translation>Verlaufsdiagramm</translation>
    </message>
</context>
<context>
    <name>MeasurementsWindow</name>
    <message>
        <location filename="../src/measurewindow/measurementswindow.ui" line="+16"/>
        <source>Measurements</source>
        <translation>Messungen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Start the statistics again from the next refresh</source>
        <translation>Die Statistik ab der nächsten Aktualisierung neu beginnen</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/measurewindow/measurementswindow.cpp" line="+102"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Copy the table as tab-separated text (Ctrl+C)</source>
        <translation>Die Tabelle als tabulatorgetrennten Text kopieren (Strg+C)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Record...</source>
        <translation>Aufzeichnen...</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Trend (last 10 minutes)</source>
        <translation>Verlauf (letzte 10 Minuten)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Measurement of the trend</source>
        <translation>Messgröße des Verlaufs</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Channel of the trend</source>
        <translation>Kanal des Verlaufs</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Cursors</source>
        <translation>Cursor</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Time cursors</source>
        <translation>Zeitcursor</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Level cursors</source>
        <translation>Pegelcursor</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Levels of:</source>
        <translation>Pegel von:</translation>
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
        <translation>Eine Cursorlinie auf dem Bildschirm ziehen oder anklicken und mit den Pfeiltasten verschieben (Umschalt: zehn Schritte). Tab wählt den nächsten Cursor.</translation>
    </message>
    <message>
        <location filename="../src/measurewindow/measurementswindow.cpp" line="-18"/>
        <source>Measurements table</source>
        <translation>Messwerttabelle</translation>
    </message>
    <message>
        <location line="+223"/>
        <source>Statistics: no refresh since the last reset</source>
        <translation>Statistik: keine Aktualisierung seit dem letzten Zurücksetzen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Statistics over 1 refresh since %1</source>
        <translation>Statistik über 1 Aktualisierung seit %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Statistics over %1 refreshes since %2</source>
        <translation>Statistik über %1 Aktualisierungen seit %2</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Not live: a refresh from before, %1</source>
        <extracomment>Above the table while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>Nicht live: eine frühere Aktualisierung, %1</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>no refresh yet</source>
        <translation>noch keine Aktualisierung</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+39"/>
        <source>%1 at t1</source>
        <extracomment>A screen reader&apos;s name of a value in the cursors&apos; readout; %1 is a trace (&quot;CH1&quot;).</extracomment>
        <translation>%1 bei t1</translation>
    </message>
    <message>
        <location line="-38"/>
        <location line="+39"/>
        <source>%1 at t2</source>
        <translation>%1 bei t2</translation>
    </message>
    <message>
        <location line="-15"/>
        <source>at t1</source>
        <extracomment>Columns of the cursors&apos; readout: each trace&apos;s value at the time cursor t1 and t2.</extracomment>
        <translation>bei t1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>at t2</source>
        <translation>bei t2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Math</source>
        <translation>Mathematik</translation>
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
        <translation>Trigger APPLY</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Generator APPLY</source>
        <translation>Generator APPLY</translation>
    </message>
    <message>
        <location filename="../src/pages/pagefollower.cpp" line="+377"/>
        <source>Changed here, not applied yet: %1 sends it.</source>
        <translation>Hier geändert, noch nicht übernommen: %1 sendet es.</translation>
    </message>
    <message>
        <location line="-110"/>
        <source>The instrument reports &quot;%1&quot;, which this list cannot show; the field keeps its value.</source>
        <translation>Das Gerät meldet „%1“, das diese Liste nicht zeigen kann; das Feld behält seinen Wert.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The instrument reports &quot;%1&quot;, which this slider cannot hold; the field keeps its value.</source>
        <translation>Das Gerät meldet „%1“, das dieser Schieberegler nicht fassen kann; das Feld behält seinen Wert.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The instrument reports &quot;%1&quot;, between two steps of this slider: shown at the nearer one.</source>
        <translation>Das Gerät meldet „%1“, zwischen zwei Stufen dieses Schiebereglers: auf der näheren gezeigt.</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>Sends nothing yet: the instrument has not reported these settings and none is chosen.</source>
        <translation>Sendet noch nichts: Das Gerät hat diese Einstellungen nicht gemeldet, und keine ist gewählt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sends 1 setting: %1</source>
        <translation>Sendet 1 Einstellung: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sends %1 settings: %2</source>
        <translation>Sendet %1 Einstellungen: %2</translation>
    </message>
    <message>
        <location line="-182"/>
        <source>The instrument reports &quot;%1&quot;, which this list cannot show.</source>
        <translation>Das Gerät meldet „%1“, das diese Liste nicht zeigen kann.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The instrument reports &quot;%1&quot;, which this field cannot hold.</source>
        <translation>Das Gerät meldet „%1“, das dieses Feld nicht fassen kann.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The instrument reports &quot;%1&quot;, between two steps of this field: shown at the nearer one.</source>
        <translation>Das Gerät meldet „%1“, zwischen zwei Stufen dieses Felds: auf der näheren gezeigt.</translation>
    </message>
    <message>
        <location line="-220"/>
        <source>The instrument has not reported this setting: APPLY leaves it out until you choose a value.</source>
        <translation>Das Gerät hat diese Einstellung nicht gemeldet: APPLY lässt sie aus, bis Sie einen Wert wählen.</translation>
    </message>
    <message>
        <location line="+349"/>
        <source>? - the instrument has not reported this value.</source>
        <translation>? - das Gerät hat diesen Wert nicht gemeldet.</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%1 (%n pending)</source>
        <translation>
            <numerusform>%1 (%n ausstehend)</numerusform>
            <numerusform>%1 (%n ausstehend)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PausedScreenOverlay</name>
    <message>
        <location filename="../src/screen/pausedscreenoverlay.cpp" line="+55"/>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
</context>
<context>
    <name>RecordDialog</name>
    <message>
        <location filename="../src/recorder/recorddialog.ui" line="+8"/>
        <location filename="../src/recorder/recorddialog.cpp" line="+57"/>
        <location line="+24"/>
        <source>Record Every Refresh</source>
        <translation>Jede Aktualisierung aufzeichnen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>The recording&apos;s file (.lvrec): every refresh goes into it, committed each second</source>
        <translation>Die Datei der Aufzeichnung (.lvrec): jede Aktualisierung kommt hinein, jede Sekunde festgeschrieben</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Chooses the recording&apos;s file and folder</source>
        <translation>Wählt Datei und Ordner der Aufzeichnung</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>New acquisitions only</source>
        <translation>Nur neue Erfassungen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>A refresh whose two traces are those of the last refresh kept is counted, not stored: a triggered signal is kept once per trigger</source>
        <translation>Eine Aktualisierung, deren beide Kurven die der zuletzt behaltenen sind, wird gezählt, nicht gespeichert: ein getriggertes Signal wird einmal je Trigger behalten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Re-arm after each capture</source>
        <translation>Nach jeder Erfassung neu scharf schalten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In SING mode: once a refresh brings a new acquisition, sends :TRIGger:SINGle:SWEep SING again, as the Trigger page&apos;s APPLY would, and counts the captures</source>
        <translation>Im SING-Modus: sobald eine Aktualisierung eine neue Erfassung bringt, sendet :TRIGger:SINGle:SWEep SING erneut, wie APPLY der Trigger-Seite es täte, und zählt die Erfassungen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stop at:</source>
        <translation>Beenden bei:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no limit (or a size or time: 2GiB, 8h)</source>
        <translation>keine Grenze (oder eine Größe oder Zeit: 2GiB, 8h)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The largest size (2GiB, 500MB) or longest time (8h, 90min) of the recording; it stops with a message when reached</source>
        <translation>Die größte Größe (2GiB, 500MB) oder längste Zeit (8h, 90min) der Aufzeichnung; ist sie erreicht, endet sie mit einer Meldung</translation>
    </message>
    <message>
        <location filename="../src/recorder/recorddialog.cpp" line="-58"/>
        <source>Record</source>
        <translation>Aufzeichnen</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Larkvane recordings (*.lvrec)</source>
        <translation>Larkvane-Aufzeichnungen (*.lvrec)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Give the recording a file name.</source>
        <translation>Geben Sie der Aufzeichnung einen Dateinamen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&quot;%1&quot; is a folder: give the recording a file name.</source>
        <translation>„%1“ ist ein Ordner: geben Sie der Aufzeichnung einen Dateinamen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&quot;%1&quot; exists. Replace it with the new recording?</source>
        <translation>„%1“ existiert. Durch die neue Aufzeichnung ersetzen?</translation>
    </message>
</context>
<context>
    <name>RecordedFrames</name>
    <message>
        <location filename="../src/viewer/memoryframes.cpp" line="+70"/>
        <source>The recording has no refresh %1.</source>
        <translation>Die Aufzeichnung hat keine Aktualisierung %1.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>This refresh cannot be shown: its waveform answers have %1 (CH1) and %2 (CH2) bytes, not the %3 of a whole trace.</source>
        <extracomment>%1 and %2 are the sizes in bytes of the two waveform answers, %3 the size a whole trace has (604).</extracomment>
        <translation>Diese Aktualisierung lässt sich nicht zeigen: ihre Kurvenantworten haben %1 (CH1) und %2 (CH2) Bytes, nicht die %3 einer ganzen Kurve.</translation>
    </message>
</context>
<context>
    <name>RecordedSettingsModel</name>
    <message>
        <location filename="../src/viewer/recordedsettingsmodel.cpp" line="+45"/>
        <source>Command</source>
        <translation>Befehl</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>RecordingController</name>
    <message>
        <location filename="../src/recorder/recordingcontroller.cpp" line="+139"/>
        <location line="+93"/>
        <source>Record Every Refresh</source>
        <translation>Jede Aktualisierung aufzeichnen</translation>
    </message>
    <message>
        <location line="-29"/>
        <location line="+1"/>
        <source>Stop Recording</source>
        <translation>Aufzeichnung beenden</translation>
    </message>
    <message>
        <location line="-1"/>
        <location line="+1"/>
        <source>Record...</source>
        <translation>Aufzeichnen...</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Recording stopped: %1</source>
        <translation>Aufzeichnung beendet: %1</translation>
    </message>
</context>
<context>
    <name>RecordingDialog</name>
    <message>
        <location filename="../src/viewer/recordingdialog.cpp" line="+27"/>
        <source>Open Recording</source>
        <translation>Aufzeichnung öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Larkvane recordings (*.lvrec)</source>
        <translation>Larkvane-Aufzeichnungen (*.lvrec)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Recording not opened</source>
        <translation>Aufzeichnung nicht geöffnet</translation>
    </message>
</context>
<context>
    <name>RecordingIndicator</name>
    <message>
        <location filename="../src/measurelog/recordingindicator.cpp" line="+18"/>
        <source>Recording: 1 row</source>
        <translation>Aufzeichnung: 1 Zeile</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording: %1 rows</source>
        <translation>Aufzeichnung: %1 Zeilen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Measurements are logged to &quot;%1&quot;</source>
        <translation>Messungen werden in „%1“ protokolliert</translation>
    </message>
</context>
<context>
    <name>RecordingLimit</name>
    <message>
        <location filename="../src/recorder/recordinglimit.cpp" line="+58"/>
        <source>&quot;%1&quot; is no size or time: write a whole number and a unit, such as 2GiB, 500MB, 8h, 90min or 30s</source>
        <extracomment>%1 is what the user wrote.</extracomment>
        <translation>„%1“ ist keine Größe oder Zeit: schreiben Sie eine ganze Zahl und eine Einheit, etwa 2GiB, 500MB, 8h, 90min oder 30s</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>A limit of 0 would stop the recording at once</source>
        <translation>Eine Grenze von 0 würde die Aufzeichnung sofort beenden</translation>
    </message>
</context>
<context>
    <name>RecordingOpener</name>
    <message>
        <location filename="../src/viewer/recordingopener.cpp" line="+25"/>
        <source>Cannot open %1: there is no such file.</source>
        <extracomment>%1 is the file&apos;s path.</extracomment>
        <translation>%1 lässt sich nicht öffnen: es gibt keine solche Datei.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot open %1: it is no file that can be read.</source>
        <translation>%1 lässt sich nicht öffnen: es ist keine lesbare Datei.</translation>
    </message>
</context>
<context>
    <name>RecordingReader</name>
    <message>
        <location filename="../src/recording/recordingreader.cpp" line="+45"/>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>%1 is damaged: %2</source>
        <translation>%1 ist beschädigt: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Cannot open %1: there is no such file.</source>
        <translation>%1 lässt sich nicht öffnen: Die Datei gibt es nicht.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot open %1: it is not a file.</source>
        <translation>%1 lässt sich nicht öffnen: Es ist keine Datei.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+15"/>
        <location line="+20"/>
        <location line="+5"/>
        <source>Cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <location line="-36"/>
        <location line="+40"/>
        <source>%1 is not a Larkvane recording.</source>
        <translation>%1 ist keine Larkvane-Aufzeichnung.</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>Cannot open %1: the database cannot be made safe to read.</source>
        <translation>%1 lässt sich nicht öffnen: Die Datenbank kann nicht sicher gelesen werden.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>%1 was written by a newer Larkvane (recording format %2; this version reads format %3 and older).</source>
        <translation>%1 wurde von einem neueren Larkvane geschrieben (Aufzeichnungsformat %2; diese Version liest Format %3 und ältere).</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it has no recording format number</source>
        <translation>sie hat keine Nummer des Aufzeichnungsformats</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>it has no table &quot;%1&quot;</source>
        <translation>ihr fehlt die Tabelle „%1“</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>its table &quot;%1&quot; has no column &quot;%2&quot;</source>
        <translation>ihrer Tabelle „%1“ fehlt die Spalte „%2“</translation>
    </message>
    <message>
        <location line="+175"/>
        <source>its %1 answer is missing</source>
        <translation>die Antwort %1 fehlt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its %1 answer is not bytes but %2</source>
        <translation>die Antwort %1 besteht nicht aus Bytes, sondern ist %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its %1 answer is %2 bytes, longer than any answer</source>
        <translation>die Antwort %1 hat %2 Bytes, mehr als jede Antwort</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>there is no frame %1</source>
        <translation>es gibt kein Bild %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the file is damaged: %1</source>
        <translation>die Datei ist beschädigt: %1</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>its screen header (row %1) is missing</source>
        <translation>sein Bildschirmkopf (Zeile %1) fehlt</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>its row is gone</source>
        <translation>seine Zeile ist verschwunden</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>its waveform answers are %1 and %2 bytes, not %3 each</source>
        <translation>seine Kurvenantworten haben %1 und %2 Bytes statt je %3</translation>
    </message>
</context>
<context>
    <name>RecordingWindow</name>
    <message>
        <location filename="../src/viewer/recordingwindow.ui" line="+70"/>
        <location filename="../src/viewer/recordingwindow.cpp" line="+81"/>
        <source>Settings in force</source>
        <translation>Geltende Einstellungen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The instrument&apos;s settings when the refresh shown came (read only)</source>
        <translation>Die Einstellungen des Geräts, als die gezeigte Aktualisierung kam (nur lesbar)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The refresh shown, over the whole recording</source>
        <translation>Die gezeigte Aktualisierung, über die ganze Aufzeichnung</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>How fast the recording plays: at its own pace or faster</source>
        <translation>Wie schnell die Aufzeichnung läuft: in ihrem eigenen Takt oder schneller</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Refresh:</source>
        <translation>Aktualisierung:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Type a refresh&apos;s number to show it</source>
        <translation>Die Nummer einer Aktualisierung eingeben, um sie zu zeigen</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Save Image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Export Range...</source>
        <translation>Bereich exportieren...</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../src/viewer/recordingwindow.cpp" line="+122"/>
        <source>Measurements...</source>
        <translation>Messungen...</translation>
    </message>
    <message>
        <location filename="../src/viewer/recordingwindow.cpp" line="-146"/>
        <source>%1 - Larkvane Recording</source>
        <extracomment>The recording window&apos;s title; %1 is the recording&apos;s file name.</extracomment>
        <translation>%1 - Larkvane-Aufzeichnung</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Recording</source>
        <translation>Aufzeichnung</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>%1 files written to %2</source>
        <extracomment>%1 is how many files, %2 the folder.</extracomment>
        <translation>%1 Dateien nach %2 geschrieben</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; %1 refreshes left out: %2</source>
        <translation>; %1 Aktualisierungen ausgelassen: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Refresh shown</source>
        <translation>Gezeigte Aktualisierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> of %1</source>
        <translation> von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Refresh number</source>
        <translation>Nummer der Aktualisierung</translation>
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
        <translation>Wiedergabetempo</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+55"/>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <location line="-52"/>
        <source>Measuring refreshes: %1 of %2</source>
        <translation>Aktualisierungen werden gemessen: %1 von %2</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Statistics over %1 refreshes since %2 (refreshes %3 to %4 of the recording)</source>
        <translation>Statistik über %1 Aktualisierungen seit %2 (Aktualisierungen %3 bis %4 der Aufzeichnung)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>- %1 refreshes cannot be shown</source>
        <translation>- %1 Aktualisierungen lassen sich nicht zeigen</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>First Refresh</source>
        <translation>Erste Aktualisierung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Step Back</source>
        <translation>Schritt zurück</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Step Forward</source>
        <translation>Schritt vor</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Last Refresh</source>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Jump Back</source>
        <translation>Sprung zurück</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Jump Forward</source>
        <translation>Sprung vor</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Range Starts Here</source>
        <translation>Bereich beginnt hier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Range Ends Here</source>
        <translation>Bereich endet hier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Whole Recording</source>
        <translation>Ganze Aufzeichnung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export Range as One CSV File, or a sigrok Session or WAV File per Refresh...</source>
        <translation>Bereich als eine CSV-Datei exportieren, oder als sigrok-Sitzung oder WAV-Datei je Aktualisierung...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Export Range to a Folder, a CSV File per Refresh...</source>
        <translation>Bereich in einen Ordner exportieren, eine CSV-Datei je Aktualisierung...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Copy Screen Image</source>
        <translation>Bildschirmbild kopieren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Save Screen Image...</source>
        <translation>Bildschirmbild speichern...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Export Waveforms (CSV)...</source>
        <translation>Kurven exportieren (CSV)...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Go</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Refresh %1: %2 The picture is the one before.</source>
        <extracomment>%1 is the refresh&apos;s number, %2 why it cannot be shown.</extracomment>
        <translation>Aktualisierung %1: %2 Das Bild ist das vorige.</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>Range: refreshes %1 to %2 (%3 to %4) - statistics and range export</source>
        <extracomment>%1 and %2 are refresh numbers, %3 and %4 their times.</extracomment>
        <translation>Bereich: Aktualisierungen %1 bis %2 (%3 bis %4) - Statistik und Bereichsexport</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Range: the whole recording, %1 refreshes - drag on the timeline or press [ and ] to choose one</source>
        <translation>Bereich: die ganze Aufzeichnung, %1 Aktualisierungen - auf der Zeitleiste ziehen oder [ und ] drücken, um einen zu wählen</translation>
    </message>
    <message>
        <location line="+61"/>
        <source>Export Range to a Folder</source>
        <translation>Bereich in einen Ordner exportieren</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>%1 CSV files written to %2</source>
        <extracomment>%1 is how many files, %2 the folder.</extracomment>
        <translation>%1 CSV-Dateien nach %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>RecordingWriter</name>
    <message>
        <location filename="../src/recording/recordingwriter.cpp" line="+142"/>
        <source>unknown error</source>
        <translation>unbekannter Fehler</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the file system does not allow a write-ahead log</source>
        <translation>das Dateisystem erlaubt kein Write-Ahead-Log</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>the file or its folder was removed or replaced while it was being written</source>
        <translation>die Datei oder ihr Ordner wurde entfernt oder ersetzt, während sie geschrieben wurde</translation>
    </message>
    <message>
        <location line="+231"/>
        <location line="+48"/>
        <source>The recording %1 stopped: %2</source>
        <translation>Die Aufzeichnung %1 wurde beendet: %2</translation>
    </message>
    <message>
        <location line="-38"/>
        <source>The recording %1 is complete.</source>
        <translation>Die Aufzeichnung %1 ist vollständig.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The recording %1 stopped at its longest duration, %2.</source>
        <translation>Die Aufzeichnung %1 wurde bei ihrer längsten Dauer beendet, %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The recording %1 stopped at its largest size, %2 bytes.</source>
        <translation>Die Aufzeichnung %1 wurde bei ihrer größten Größe beendet, %2 Bytes.</translation>
    </message>
    <message>
        <location line="+122"/>
        <source>A recording to %1 is already running.</source>
        <translation>Eine Aufzeichnung nach %1 läuft bereits.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 already exists.</source>
        <translation>%1 existiert bereits.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 already exists and cannot be replaced.</source>
        <translation>%1 existiert bereits und kann nicht ersetzt werden.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Cannot create the recording %1: %2</source>
        <translation>Die Aufzeichnung %1 lässt sich nicht anlegen: %2</translation>
    </message>
</context>
<context>
    <name>ReferenceTraceOverlay</name>
    <message>
        <location filename="../src/analysis/referencetraceoverlay.cpp" line="+68"/>
        <source>clipped</source>
        <translation>abgeschnitten</translation>
    </message>
</context>
<context>
    <name>ReferenceTraces</name>
    <message>
        <location filename="../src/analysis/referencetraces.cpp" line="+41"/>
        <source>Reference A</source>
        <translation>Referenz A</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Reference B</source>
        <translation>Referenz B</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>CH1 into A, CH2 into B</source>
        <translation>CH1 nach A, CH2 nach B</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Channel:</source>
        <translation>Kanal:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Into:</source>
        <translation>Nach:</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Save as Reference...</source>
        <translation>Als Referenz speichern...</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Load Reference...</source>
        <translation>Referenz laden...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Show Reference A</source>
        <translation>Referenz A zeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Show Reference B</source>
        <translation>Referenz B zeigen</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>There is no refresh to save yet.</source>
        <translation>Es gibt noch keine Aktualisierung zum Speichern.</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>The file is larger than %1 MB.</source>
        <translation>Die Datei ist größer als %1 MB.</translation>
    </message>
    <message>
        <location line="+34"/>
        <location line="+5"/>
        <source>Save as Reference</source>
        <translation>Als Referenz speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Nothing was saved: %1</source>
        <translation>Nichts wurde gespeichert: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+4"/>
        <location line="+5"/>
        <source>Load Reference</source>
        <translation>Referenz laden</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Waveform CSV (*.csv)</source>
        <translation>Kurven-CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 was not loaded: %2</source>
        <translation>%1 wurde nicht geladen: %2</translation>
    </message>
</context>
<context>
    <name>RefreshControls</name>
    <message>
        <location filename="../src/view/refreshcontrols.cpp" line="+31"/>
        <source>Refresh Rate</source>
        <translation>Aktualisierungsrate</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+30"/>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>Refreshes of the live screen per second, as measured</source>
        <translation>Aktualisierungen des Live-Bildschirms pro Sekunde, gemessen</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>- refreshes/s</source>
        <translation>- Aktualisierungen/s</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 refreshes/s</source>
        <translation>%1 Aktualisierungen/s</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>no picture for %1 s</source>
        <translation>seit %1 s kein Bild</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New pictures of the live screen per second, as measured: a refresh that drew no picture is not counted</source>
        <translation>Neue Bilder des Live-Bildschirms pro Sekunde, gemessen: Eine Aktualisierung ohne neues Bild zählt nicht</translation>
    </message>
</context>
<context>
    <name>RefreshRecordingIndicator</name>
    <message>
        <location filename="../src/recorder/refreshrecordingindicator.cpp" line="+40"/>
        <source>REC paused %1</source>
        <translation>REC pausiert %1</translation>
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
            <numerusform>%n Aktualisierung</numerusform>
            <numerusform>%n Aktualisierungen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+3"/>
        <source>%n captures</source>
        <translation>
            <numerusform>%n Erfassung</numerusform>
            <numerusform>%n Erfassungen</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Every refresh is recorded to &quot;%1&quot; (%2 refreshes came, %3 stored)</source>
        <extracomment>%1 is the file&apos;s path; %2 how many refreshes came, %3 how many of them were stored.</extracomment>
        <translation>Jede Aktualisierung wird in „%1“ aufgezeichnet (%2 Aktualisierungen kamen, %3 gespeichert)</translation>
    </message>
</context>
<context>
    <name>ResponseTableModel</name>
    <message>
        <location filename="../src/response/responsetablemodel.cpp" line="+98"/>
        <source>Frequency (Hz)</source>
        <translation>Frequenz (Hz)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Input (V peak)</source>
        <translation>Eingang (V Spitze)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Output (V peak)</source>
        <translation>Ausgang (V Spitze)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gain (dB)</source>
        <translation>Verstärkung (dB)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Phase (°)</source>
        <translation>Phase (°)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fit quality</source>
        <translation>Anpassungsgüte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Note</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>skipped: too few samples per period</source>
        <translation>übersprungen: zu wenige Abtastwerte je Periode</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>poor fit</source>
        <translation>schlechte Anpassung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>input clipped</source>
        <translation>Eingang abgeschnitten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output clipped</source>
        <translation>Ausgang abgeschnitten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>input small</source>
        <translation>Eingang klein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>output small</source>
        <translation>Ausgang klein</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not settled</source>
        <translation>nicht eingeschwungen</translation>
    </message>
</context>
<context>
    <name>ScpiServerControl</name>
    <message>
        <location filename="../src/remote/scpiservercontrol.cpp" line="+67"/>
        <source>%1 clients</source>
        <translation>%1 Clients</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>1 client</source>
        <translation>1 Client</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Serving on %1.</source>
        <translation>Bereitgestellt auf %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Off.</source>
        <translation>Aus.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cannot listen: %1</source>
        <translation>Kann nicht lauschen: %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&quot;%1&quot; is not an IP address.</source>
        <translation>„%1“ ist keine IP-Adresse.</translation>
    </message>
</context>
<context>
    <name>ScpiServerDialog</name>
    <message>
        <location filename="../src/remote/scpiserverdialog.ui" line="+8"/>
        <source>SCPI Server</source>
        <translation>SCPI-Server</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Serves the instrument to scripts and lab tools as a raw SCPI socket: one command per line, each query&apos;s answer ended by a newline. Anyone who can reach the port can change the instrument&apos;s settings and its generator&apos;s output.</source>
        <translation>Stellt das Gerät Skripten und Laborwerkzeugen als rohen SCPI-Socket bereit: ein Befehl pro Zeile, jede Antwort auf eine Abfrage endet mit einem Zeilenumbruch. Wer den Port erreicht, kann die Einstellungen des Geräts und den Ausgang seines Generators ändern.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Start</source>
        <translation>Starten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
</context>
<context>
    <name>ScreenExport</name>
    <message>
        <location filename="../src/files/savednotice.cpp" line="+38"/>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <location filename="../src/files/screenexport.cpp" line="+31"/>
        <source>PNG images (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <location line="+13"/>
        <location line="+76"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="-45"/>
        <source>Save Screen Image</source>
        <translation>Bildschirmbild speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Export Waveforms</source>
        <translation>Kurven exportieren</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The image could not be encoded as PNG.</source>
        <translation>Das Bild konnte nicht als PNG kodiert werden.</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>sigrok sessions for PulseView and sigrok-cli (*.sr)</source>
        <translation>sigrok-Sitzungen für PulseView und sigrok-cli (*.sr)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>WAV files of 32-bit floats, in volts (*.wav)</source>
        <translation>WAV-Dateien mit 32-Bit-Gleitkommazahlen, in Volt (*.wav)</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Replace files?</source>
        <translation>Dateien ersetzen?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 of the files this export writes are there already, such as &quot;%2&quot;. Replace them?</source>
        <extracomment>%1 is how many files, %2 the first of them.</extracomment>
        <translation>%1 der Dateien, die dieser Export schreibt, gibt es schon, etwa &quot;%2&quot;. Ersetzen?</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>There is no refresh to write.</source>
        <translation>Es gibt keine Aktualisierung zu schreiben.</translation>
    </message>
    <message>
        <location line="+40"/>
        <source>Not saved</source>
        <translation>Nicht gespeichert</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Could not save &quot;%1&quot;:
%2

Any file of that name is unchanged.</source>
        <translation>„%1“ konnte nicht gespeichert werden:
%2

Eine Datei dieses Namens bleibt unverändert.</translation>
    </message>
</context>
<context>
    <name>ScreenPrinter</name>
    <message>
        <location filename="../src/printing/screenprinter.cpp" line="+40"/>
        <source>Ink saving</source>
        <translation>Tinte sparen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Prints the picture on white: the graticule grey, the traces in colours that read on paper</source>
        <translation>Druckt das Bild auf Weiß: das Raster grau, die Kurven in Farben, die auf Papier lesbar sind</translation>
    </message>
</context>
<context>
    <name>SettingsFollowing</name>
    <message>
        <location filename="../src/panel/settingsfollowing.cpp" line="+119"/>
        <source>Read settings from instrument</source>
        <translation>Einstellungen vom Gerät lesen</translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>The pages hold %n change(s) not applied yet. Reading the settings from the instrument replaces them. Read the settings anyway?</source>
        <translation>
            <numerusform>Die Seiten enthalten %n noch nicht übernommene Änderung. Das Lesen der Einstellungen vom Gerät ersetzt sie. Die Einstellungen trotzdem lesen?</numerusform>
            <numerusform>Die Seiten enthalten %n noch nicht übernommene Änderungen. Das Lesen der Einstellungen vom Gerät ersetzt sie. Die Einstellungen trotzdem lesen?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Reading settings from the instrument: %1 of %2</source>
        <translation>Einstellungen werden vom Gerät gelesen: %1 von %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Settings read from the instrument</source>
        <translation>Einstellungen vom Gerät gelesen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 setting not reported</source>
        <translation>1 Einstellung nicht gemeldet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 settings not reported</source>
        <translation>%1 Einstellungen nicht gemeldet</translation>
    </message>
</context>
<context>
    <name>SpectrumFigures</name>
    <message>
        <location filename="../src/analysis/spectrumfigures.cpp" line="+57"/>
        <source>beyond the range of numbers</source>
        <translation>außerhalb des Zahlenbereichs</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>no spectrum</source>
        <translation>kein Spektrum</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>clipped</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <location line="+49"/>
        <location line="+7"/>
        <source>no fundamental</source>
        <translation>keine Grundschwingung</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>too few periods on screen for this window</source>
        <translation>zu wenige Perioden auf dem Bildschirm für dieses Fenster</translation>
    </message>
    <message>
        <location line="+69"/>
        <source>below the noise</source>
        <translation>unter dem Rauschen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>harmonics beyond Nyquist</source>
        <translation>Harmonische jenseits von Nyquist</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>no bins left for the noise</source>
        <translation>keine Bins für das Rauschen übrig</translation>
    </message>
</context>
<context>
    <name>SpectrumSession</name>
    <message>
        <location filename="../src/analysis/spectrumsession.cpp" line="+22"/>
        <source>Math</source>
        <translation>Mathematik</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The time base &quot;%1&quot; does not read as seconds per division, so the frequencies are unknown.</source>
        <translation>Die Zeitbasis „%1“ lässt sich nicht als Sekunden pro Teilung lesen, daher sind die Frequenzen unbekannt.</translation>
    </message>
</context>
<context>
    <name>SpectrumTableModel</name>
    <message>
        <location filename="../src/analysis/spectrumtablemodel.cpp" line="+54"/>
        <source>Fundamental</source>
        <translation>Grundschwingung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Level</source>
        <translation>Pegel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DC level</source>
        <translation>Gleichanteil</translation>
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
        <translation>Spitze %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Harmonic %1</source>
        <translation>Harmonische %1</translation>
    </message>
    <message>
        <location line="+43"/>
        <source> clipped</source>
        <translation> abgeschnitten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (off)</source>
        <translation> (aus)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (position included)</source>
        <translation> (Position eingerechnet)</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>no power at any harmonic</source>
        <translation>keine Leistung in einer Harmonischen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>clipped</source>
        <translation>abgeschnitten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no peak</source>
        <translation>keine Spitze</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>harmonic beyond Nyquist</source>
        <translation>Harmonische jenseits von Nyquist</translation>
    </message>
    <message>
        <location line="+106"/>
        <source>Figure</source>
        <translation>Kennwert</translation>
    </message>
</context>
<context>
    <name>SpectrumWindow</name>
    <message>
        <location filename="../src/analysis/spectrumwindow.ui" line="+16"/>
        <source>Spectrum</source>
        <translation>Spektrum</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Math</source>
        <translation>Mathematik</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The math channel: sample by sample, at each channel&apos;s own volts per division</source>
        <translation>Der Mathematikkanal: Abtastwert für Abtastwert, mit den eigenen Volt pro Teilung jedes Kanals</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The math channel&apos;s own scale per division on the display (read as V² per division for CH1×CH2)</source>
        <translation>Die eigene Skala des Mathematikkanals pro Teilung auf der Anzeige (für CH1×CH2 als V² pro Teilung gelesen)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Window:</source>
        <translation>Fenster:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Units:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Averaging:</source>
        <translation>Mittelung:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>An exponential average of the power in each bin over N refreshes</source>
        <translation>Ein exponentielles Mittel der Leistung in jedem Bin über N Aktualisierungen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Max hold</source>
        <translation>Max-Hold</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Starts the average and the max hold again</source>
        <translation>Startet die Mittelung und das Max-Hold neu</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reset</source>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <location line="+35"/>
        <location filename="../src/analysis/spectrumwindow.cpp" line="+300"/>
        <source>Marker: click or drag on the plot</source>
        <translation>Marker: in die Grafik klicken oder ziehen</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Copies the table of figures as tab-separated text (Ctrl+C)</source>
        <translation>Kopiert die Tabelle der Kennwerte als tabulatorgetrennten Text (Strg+C)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/analysis/spectrumwindow.cpp" line="-165"/>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves the shown spectra as a CSV file: frequency and the level of each shown trace</source>
        <translation>Speichert die gezeigten Spektren als CSV-Datei: Frequenz und Pegel jeder gezeigten Kurve</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Export CSV...</source>
        <translation>CSV exportieren...</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Saves this window as a PNG file</source>
        <translation>Speichert dieses Fenster als PNG-Datei</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Save Image...</source>
        <translation>Bild speichern...</translation>
    </message>
    <message>
        <location filename="../src/analysis/spectrumwindow.cpp" line="-72"/>
        <source>Spectrum plot</source>
        <translation>Spektrumdiagramm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spectrum figures table</source>
        <translation>Tabelle der Spektrumkennwerte</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Saved %1</source>
        <translation>Gespeichert: %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 refreshes</source>
        <translation>%1 Aktualisierungen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>CH1&apos;s scale</source>
        <translation>Skala von CH1</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Waiting for the first picture</source>
        <translation>Warte auf das erste Bild</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>%1: clipped</source>
        <translation>%1: abgeschnitten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: position included</source>
        <translation>%1: Position eingerechnet</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No trace chosen</source>
        <translation>Keine Kurve gewählt</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bin width %1, noise bandwidth %2 (%3)</source>
        <translation>Binbreite %1, Rauschbandbreite %2 (%3)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Not live: a refresh from before, %1</source>
        <extracomment>Above the spectrum while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>Nicht live: eine frühere Aktualisierung, %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Marker: %1</source>
        <translation>Marker: %1</translation>
    </message>
</context>
<context>
    <name>StaleScreenOverlay</name>
    <message>
        <location filename="../src/screen/stalescreenoverlay.cpp" line="+24"/>
        <source>Disconnected</source>
        <translation>Getrennt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Last picture before the link was lost - not live</source>
        <translation>Letztes Bild vor dem Verbindungsverlust - nicht live</translation>
    </message>
</context>
<context>
    <name>StatusBanner</name>
    <message>
        <location filename="../src/panel/statusbanner.cpp" line="+45"/>
        <source>identity not reported</source>
        <translation>Kennung nicht gemeldet</translation>
    </message>
</context>
<context>
    <name>TriggerLevelOverlay</name>
    <message>
        <location filename="../src/screen/triggerleveloverlay.cpp" line="+41"/>
        <source>Trigger level</source>
        <translation>Triggerpegel</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>Trigger level: %1</source>
        <extracomment>The marker at the display&apos;s right edge; %1 is the source and level (&quot;CH1 1.20V&quot;).</extracomment>
        <translation>Triggerpegel: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Above the screen.</source>
        <translation>Über dem Bildschirm.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Below the screen.</source>
        <translation>Unter dem Bildschirm.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The channel&apos;s offset has not been read back: placed as if it were 0 divisions.</source>
        <translation>Der Offset des Kanals ist noch nicht zurückgelesen: gesetzt, als wäre er 0 Teilungen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Pending: %1 (the dashed line), sent by the Trigger page&apos;s APPLY.</source>
        <extracomment>%1 is the source and level (&quot;CH1 1.5V&quot;), shown as a dashed line.</extracomment>
        <translation>Ausstehend: %1 (die gestrichelte Linie), gesendet mit APPLY der Trigger-Seite.</translation>
    </message>
</context>
<context>
    <name>WaitingScreenOverlay</name>
    <message>
        <location filename="../src/screen/waitingscreenoverlay.cpp" line="+31"/>
        <source>Waiting for the first picture from the instrument</source>
        <translation>Warte auf das erste Bild vom Gerät</translation>
    </message>
</context>
<context>
    <name>WaveformFiles</name>
    <message>
        <location filename="../src/files/sigroksession.cpp" line="+21"/>
        <source>A sigrok session</source>
        <translation>Eine sigrok-Sitzung</translation>
    </message>
    <message>
        <location line="+64"/>
        <source>A sample rate of 0 Hz.</source>
        <translation>Eine Abtastrate von 0 Hz.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location filename="../src/files/wavfile.cpp" line="+49"/>
        <source>%1 channels, where 1 to %2 fit.</source>
        <translation>%1 Kanäle, wo 1 bis %2 passen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../src/files/wavfile.cpp" line="+5"/>
        <source>%1 samples a channel, where 1 to %2 fit.</source>
        <translation>%1 Abtastwerte je Kanal, wo 1 bis %2 passen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location filename="../src/files/wavfile.cpp" line="+6"/>
        <source>Channels of %1 and of %2 samples.</source>
        <translation>Kanäle mit %1 und mit %2 Abtastwerten.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A channel name other than letters, digits, &apos;_&apos;, &apos;-&apos; and blanks.</source>
        <translation>Ein Kanalname aus anderem als Buchstaben, Ziffern, &apos;_&apos;, &apos;-&apos; und Leerzeichen.</translation>
    </message>
    <message>
        <location filename="../src/files/waveformvolts.cpp" line="+48"/>
        <source>The refresh holds no whole waveforms.</source>
        <translation>Die Aktualisierung enthält keine vollständigen Kurven.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1: the scale &quot;%2&quot; does not read as volts.</source>
        <translation>%1: die Skala &quot;%2&quot; lässt sich nicht als Volt lesen.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 needs the sample rate, and the time base &quot;%2&quot; does not read as a time.</source>
        <translation>%1 braucht die Abtastrate, und die Zeitbasis &quot;%2&quot; lässt sich nicht als Zeit lesen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 holds a whole number of samples a second, and the time base &quot;%2&quot; gives %3.</source>
        <translation>%1 fasst eine ganze Zahl von Abtastwerten je Sekunde, und die Zeitbasis &quot;%2&quot; ergibt %3.</translation>
    </message>
    <message>
        <location filename="../src/files/wavfile.cpp" line="-45"/>
        <source>A WAV file</source>
        <translation>Eine WAV-Datei</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>A WAV file of %1 channels holds 1 to %2 samples a second, not %3.</source>
        <translation>Eine WAV-Datei mit %1 Kanälen fasst 1 bis %2 Abtastwerte je Sekunde, nicht %3.</translation>
    </message>
</context>
<context>
    <name>WindowFunction</name>
    <message>
        <location filename="../src/analysis/windowfunction.cpp" line="+40"/>
        <source>Rectangular</source>
        <translation>Rechteck</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Flat top</source>
        <translation>Flat-Top</translation>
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
        <translation>Nachleuchten (Aktualisierungen):</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>How many refreshes are drawn, older ones fainter</source>
        <translation>Wie viele Aktualisierungen gezeichnet werden, ältere blasser</translation>
    </message>
    <message>
        <location filename="../src/analysis/xywindow.cpp" line="+66"/>
        <source>Waiting for the first picture</source>
        <translation>Warte auf das erste Bild</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>CH1 %1/div across, CH2 %2/div up</source>
        <translation>CH1 %1/Div waagerecht, CH2 %2/Div senkrecht</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>History %1 - not live</source>
        <extracomment>Over the XY plot while a refresh from before is shown; %1 is its time.</extracomment>
        <translation>Verlauf %1 - nicht live</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Paused</source>
        <translation>Angehalten</translation>
    </message>
</context>
</TS>
