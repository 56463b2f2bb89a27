// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// The program in German: ctest runs this test with LANG=de_DE.UTF-8. The window's menus and
// tooltips, the liveness reasons, Qt's own dialog buttons and --help speak German; the items
// the instrument receives stay as it writes them; numbers on screen take a decimal comma.
// Which language the environment asks for (LANGUAGE before LC_ALL, LC_MESSAGES and LANG; the
// C locale always English) is checked here too.

#include "windowharness.h"

#include "analysis/trace.h"
#include "instrument/instrumentfacts.h"
#include "language/translations.h"
#include "measurewindow/measurementswindow.h"
#include "refresh/refreshfeed.h"
#include "screen/connectionindicator.h"
#include "screen/stalescreenoverlay.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBox>

namespace {

// Sets (or, for a null value, removes) environment variables while it lives.
class EnvironmentChange
{
public:
    // Each variable's old state is saved before it is touched, since afterwards only the new value
    // could be read. Null and empty differ here: a default-constructed QByteArray removes the
    // variable, while QByteArray("") sets it to an empty string. List a name only once, because
    // the destructor restores in list order and a second entry would have saved the first one's
    // value.
    explicit EnvironmentChange(const QList<QPair<QByteArray, QByteArray>> &changes)
    {
        for (const auto &[name, value] : changes) {
            m_saved.append({name, qgetenv(name.constData()), qEnvironmentVariableIsSet(name)});
            if (value.isNull())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    ~EnvironmentChange()
    {
        // Runs on each way out of the scope, also when a failed QCOMPARE returns early, so one
        // data row's environment does not reach the next.
        for (const Saved &saved : m_saved) {
            if (saved.wasSet)
                qputenv(saved.name.constData(), saved.value);
            else
                qunsetenv(saved.name.constData());
        }
    }

private:
    struct Saved
    {
        QByteArray name;
        QByteArray value;
        // qgetenv() returns an empty array both for an unset variable and for an empty one; this
        // flag tells them apart, so that an unset variable is removed again rather than left
        // empty.
        bool wasSet;
    };
    QList<Saved> m_saved;
};

// larkvane with these arguments and these environment variables on top of the test's.
struct Run
{
    // Stays -1 when the program did not start or had to be killed; err then holds the reason in
    // place of the program's own output.
    int exitCode = -1;
    QString out;
    QString err;
};
// Blocks until the program has ended. The given variables are laid over a copy of the test's
// environment, so they can replace a value or empty it, but not remove it: what is not named here,
// such as the LANG that ctest sets, is inherited.
Run runProgram(const QStringList &arguments, const QList<QPair<QString, QString>> &environment)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : environment)
        env.insert(name, value);
    program.setProcessEnvironment(env);
    // QStringLiteral needs a string literal, so the build has to define the path macro with its
    // quotes.
    program.start(QStringLiteral(LARKVANE_BINARY_PATH), arguments);
    Run run;
    // A program that did not start skips the ten-second wait through the short circuit. One that
    // hangs is killed and then waited for, so that the QProcess is not destroyed while its child
    // still runs.
    if (!program.waitForStarted() || !program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
        run.err = QStringLiteral("the program did not end by itself");
        return run;
    }
    run.exitCode = program.exitCode();
    // The two channels are kept apart, so that a test can ask for help on the standard output and
    // nothing at all on the error output.
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

} // namespace

// The tests work at three levels: functions called directly in this process, a whole window from a
// WindowHarness built anew in each window test (so unplugging the instrument in one leaves the
// others alone), and the built program run as a child with its own environment.
class LanguagesTest : public QObject
{
    Q_OBJECT

private slots:
    // The program's translators, as main() installs them (the harness installs them again for
    // the window, to the same effect), so that the tests without a window speak German too.
    void initTestCase()
    {
        // Also checks the precondition of the tests in this process: started without the German
        // LANG, the run stops here, as Qt Test runs no test function after initTestCase() has
        // failed.
        QCOMPARE(Translations::install(*QCoreApplication::instance()), QStringLiteral("de_DE"));
    }

    void environmentPicksTheLanguage_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcMessages");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<QStringList>("expected");
        // A null array, which EnvironmentChange takes as "remove this variable".
        const QByteArray unset;
        QTest::newRow("LANG alone")
            << unset << unset << unset << QByteArray("de_DE.UTF-8") << QStringList{"de_DE"};
        // LANGUAGE is a list parted by colons: "es:de" gives es and de in that order, and the
        // locale from LANG follows as the last choice, with its ".UTF-8" cut off.
        QTest::newRow("LANGUAGE first, then LANG")
            << QByteArray("es:de") << unset << unset << QByteArray("de_DE.UTF-8")
            << QStringList{"es", "de", "de_DE"};
        // LANG=C does not force English here, because LC_ALL outranks it: only the locale that
        // wins is tested for being C.
        QTest::newRow("LC_ALL over LC_MESSAGES and LANG")
            << unset << QByteArray("es_ES.UTF-8") << QByteArray("de_DE") << QByteArray("C")
            << QStringList{"es_ES"};
        // LANGUAGE is set but empty in this row, not removed: an empty list has to count as no
        // list and add no empty entry to the result.
        QTest::newRow("LC_MESSAGES over LANG") << QByteArray("") << unset << QByteArray("es_MX")
                                               << QByteArray("de_DE") << QStringList{"es_MX"};
        QTest::newRow("modifier dropped")
            << unset << unset << unset << QByteArray("de_DE@euro") << QStringList{"de_DE"};
        // The empty list means that no translation is wanted. LANGUAGE=de would give "de" if it
        // were read before the locale was found to be C.
        QTest::newRow("C locale is English, whatever LANGUAGE says")
            << QByteArray("de") << unset << unset << QByteArray("C") << QStringList();
        QTest::newRow("C.UTF-8 too")
            << QByteArray("es") << unset << unset << QByteArray("C.UTF-8") << QStringList();
        QTest::newRow("POSIX") << unset << unset << unset << QByteArray("POSIX") << QStringList();
        QTest::newRow("nothing set") << unset << unset << unset << unset << QStringList();
    }
    void environmentPicksTheLanguage()
    {
        QFETCH(QByteArray, language);
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcMessages);
        QFETCH(QByteArray, lang);
        QFETCH(QStringList, expected);
        // All four variables are given in every row, also the unset ones, so that the LANG of the
        // test run itself cannot decide a result. The object needs its name: a temporary would
        // restore the environment at the end of this statement, before uiLanguages() is called.
        const EnvironmentChange change({{"LANGUAGE", language},
                                        {"LC_ALL", lcAll},
                                        {"LC_MESSAGES", lcMessages},
                                        {"LANG", lang}});
        QCOMPARE(Translations::uiLanguages(), expected);
    }

    void windowSpeaksGerman()
    {
        WindowHarness harness;
        MainWindow &window = harness.window();
        // Widgets are looked up by object name, which no translation changes; only their texts are
        // compared.
        QCOMPARE(harness.widget<QAction>(QStringLiteral("actionSaveScreenImage"))->text(),
                 QStringLiteral("Bildschirmbild speichern..."));
        QCOMPARE(harness.widget<QAction>(QStringLiteral("actionMeasurements"))->text(),
                 QStringLiteral("Messungen..."));
        QCOMPARE(harness.widget<QMenu>(QStringLiteral("refreshRateMenu"))->title(),
                 QStringLiteral("Aktualisierungsrate"));
        // Nothing known yet: APPLY says in German that it would send nothing.
        QCOMPARE(harness.widget<QPushButton>(QStringLiteral("btnApplyHoriz"))->toolTip(),
                 QStringLiteral("Sendet noch nichts: Das Gerät hat diese Einstellungen nicht "
                                "gemeldet, und keine ist gewählt."));
        // The form's German tooltip first, then the German word that the instrument has not
        // reported the time base yet.
        QCOMPARE(harness.widget<QComboBox>(QStringLiteral("cbHorScale"))->toolTip(),
                 QStringLiteral("Zeitbasis pro Teilung - sendet :HORIzontal:SCALe mit APPLY\n"
                                "Das Gerät hat diese Einstellung nicht gemeldet: APPLY lässt sie "
                                "aus, bis Sie einen Wert wählen."));
        auto *pages = window.findChild<QToolBox *>(QStringLiteral("toolBox"));
        QVERIFY(pages);
        QStringList pageTitles;
        for (int i = 0; i < pages->count(); ++i)
            pageTitles << pages->itemText(i);
        // Looks for the titles anywhere among the pages, so reordering the pages does not break
        // the test; a failure prints all the titles found.
        QVERIFY2(pageTitles.contains(QStringLiteral("Generator")) &&
                     pageTitles.contains(QStringLiteral("SONSTIGES")),
                 qPrintable(pageTitles.join(QStringLiteral(", "))));

        // What the instrument receives stays as it writes it.
        const QList<QPair<QString, QStringList>> sentLists = {
            {QStringLiteral("cbTrigSlope"), {"RISE", "FALL"}},
            {QStringLiteral("cbCh1Coupling"), {"DC", "AC", "GND"}},
            {QStringLiteral("cbCh1On"), {"ON", "OFF"}},
            {QStringLiteral("cbCh1Scale"),
             {"10.0mV", "20.0mV", "50.0mV", "100mV", "200mV", "500mV", "1.0V", "2.0V", "5.0V",
              "10V"}}};
        for (const auto &[name, items] : sentLists) {
            auto *list = harness.widget<QComboBox>(name);
            QVERIFY2(list, qPrintable(name));
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i);
            // Compares the whole list in order, so a missing, added or translated item fails. The
            // scales must also keep their decimal point in the German locale: "1.0V", not "1,0V".
            QCOMPARE(shown, items);
        }

        // The Measurements window.
        harness.widget<QAction>(QStringLiteral("actionMeasurements"))->trigger();
        MeasurementsWindow *measurements = nullptr;
        // The search is repeated at each poll, because the window may not exist yet when trigger()
        // returns. The assignment comes first in the condition, so isVisible() is not called on a
        // null pointer, and the lines below can use the pointer.
        QTRY_VERIFY((measurements = window.findChild<MeasurementsWindow *>()) &&
                    measurements->isVisible());
        QCOMPARE(measurements->windowTitle(), QStringLiteral("Messungen"));
        auto *reset = measurements->findChild<QPushButton *>(QStringLiteral("btnResetStatistics"));
        QVERIFY(reset);
        QCOMPARE(reset->text(), QStringLiteral("Zurücksetzen"));
    }

    // The rate in the status bar writes its number with the locale's decimal comma.
    void numbersOnScreenTakeADecimalComma()
    {
        // Checks the default locale first, so that a run in the wrong locale fails here with a
        // clear cause and not at the label after ten seconds.
        QCOMPARE(QLocale().decimalPoint(), QStringLiteral(","));
        WindowHarness harness;
        harness.window().show();
        harness.refreshFast();
        auto *rate = harness.widget<QLabel>(QStringLiteral("achievedRateLabel"));
        QVERIFY(rate);
        // Anchored at both ends, with exactly one digit after the comma: "4,9 Aktualisierungen/s"
        // matches, "4.9 Aktualisierungen/s" does not.
        const QRegularExpression german(QStringLiteral("^[0-9]+,[0-9] Aktualisierungen/s$"));
        // The label gets its rate only after some refreshes, so its text is read anew at each
        // poll; a failure prints what it showed last.
        QTRY_VERIFY2_WITH_TIMEOUT(german.match(rate->text()).hasMatch(), qPrintable(rate->text()),
                                  10000);
    }

    void livenessReasonsAreGerman()
    {
        WindowHarness harness;
        harness.window().show();
        harness.refreshFast();
        auto *overlay = harness.window().findChild<StaleScreenOverlay *>();
        QVERIFY(overlay);
        // A picture first: the mark then speaks of the last one.
        auto *feed = harness.window().findChild<RefreshFeed *>();
        QVERIFY(feed);
        QTRY_VERIFY_WITH_TIMEOUT(feed->last().has_value(), 10000);
        harness.instrument().unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!overlay->isHidden(), 15000);
        QCOMPARE(overlay->title(), QStringLiteral("Getrennt"));
        QCOMPARE(overlay->note(),
                 QStringLiteral("Letztes Bild vor dem Verbindungsverlust - nicht live"));
        auto *indicator = harness.window().findChild<ConnectionIndicator *>();
        QVERIFY(indicator);
        // isVisible() is true only when the parents are shown as well, which is why the window is
        // shown at the start of this test.
        QTRY_VERIFY(indicator->isVisible());
        QCOMPARE(indicator->text(), QStringLiteral("Getrennt"));
    }

    // A trace's reason stays English where files use it, and is German on the screen, with
    // the instrument's own words (the channel, the scale's text) as they are.
    void traceReasonsAreGermanOnScreenOnly_data()
    {
        // display and scale go into channelTrace(), reason is the English text expected from it,
        // and shown is the German text expected for prefix and reason together.
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("channel off") << "OFF"
                                     << "1.0V" << QString() << "channel off"
                                     << "Kanal aus";
        QTest::newRow("named channel off") << "OFF"
                                           << "1.0V"
                                           << "CH2: "
                                           << "channel off"
                                           << "CH2: Kanal aus";
        // The scale's text is quoted inside the reason, so the translation has to carry "9.9Q"
        // over unchanged, point included, while the sentence and the quotation marks around it
        // become German.
        QTest::newRow("unreadable scale")
            << "ON"
            << "9.9Q"
            << "CH1: "
            << "scale \"9.9Q\" does not read as volts per division"
            << "CH1: Skala „9.9Q“ lässt sich nicht als Volt pro Teilung lesen";
    }
    void traceReasonsAreGermanOnScreenOnly()
    {
        QFETCH(QString, display);
        QFETCH(QString, scale);
        QFETCH(QString, prefix);
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // The waveform has the full size of an answer, so that the reason comes from display or
        // scale and not from the data's length.
        const Analysis::Trace trace = Analysis::channelTrace(
            QByteArray(Instrument::kWaveformAnswerSize, '\0'), display, scale, 0.0);
        QCOMPARE(trace.reason, reason);
        // The prefix is joined on before the translation, so reasonDisplayText() must recognise
        // the reason behind it: "CH2: channel off" becomes "CH2: Kanal aus".
        QCOMPARE(Analysis::reasonDisplayText(prefix + trace.reason), shown);
    }

    // Qt's own texts come from Qt's German translation.
    void qtDialogButtonsAreGerman()
    {
        // The box is never shown: its standard buttons and their texts exist once it is
        // constructed.
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QCOMPARE(box.button(QMessageBox::Save)->text(), QStringLiteral("Speichern"));
    }

    void helpFollowsTheLanguage_data()
    {
        // head must open the output, line may stand anywhere in it. Together they show that both
        // the usage line and the option texts are translated.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("head");
        QTest::addColumn<QString>("line");
        QTest::newRow("German") << QString() << "de_DE.UTF-8"
                                << "Aufruf: larkvane [Optionen] [Qt-Optionen]\n"
                                << "  -h, --help        Diese Hilfe zeigen und beenden.\n";
        QTest::newRow("Spanish by LANGUAGE")
            << "es"
            << "de_DE.UTF-8"
            << "Uso: larkvane [opciones] [opciones de Qt]\n"
            << "  -h, --help        Muestra esta ayuda y termina.\n";
        QTest::newRow("C: English") << "de"
                                    << "C"
                                    << "Usage: larkvane [options] [Qt options]\n"
                                    << "  -h, --help        Show this help and exit.\n";
    }
    void helpFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, lang);
        QFETCH(QString, head);
        QFETCH(QString, line);
        // LC_ALL is emptied because an inherited value would outrank the row's LANG. The null
        // language of the German row reaches the program as an empty LANGUAGE, which leaves the
        // choice to LANG.
        const Run run = runProgram({QStringLiteral("--help")},
                                   {{"LANGUAGE", language}, {"LANG", lang}, {"LC_ALL", ""}});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        QVERIFY2(run.out.startsWith(head), qPrintable(run.out));
        QVERIFY2(run.out.contains(line), qPrintable(run.out));
    }

    // A wrong option: the program's own message and Qt's parser's, both in German.
    void wrongOptionIsToldInGerman()
    {
        Run run = runProgram({QStringLiteral("--scpi"), QStringLiteral("x")},
                             {{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}});
        QCOMPARE(run.exitCode, 2);
        // The usage text has to follow the message directly, so the comparison runs on into its
        // first word, "Aufruf:".
        QVERIFY2(run.err.startsWith(QStringLiteral(
                     "larkvane: --scpi braucht einen Port von 0 bis 65535, nicht „x“.\nAufruf:")),
                 qPrintable(run.err));
        run = runProgram({QStringLiteral("--no-such-option")},
                         {{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}});
        QCOMPARE(run.exitCode, 2);
        // Only the start of the message is compared; how the parser goes on after "Unbekannte
        // Option" is left open.
        QVERIFY2(run.err.startsWith(QStringLiteral("larkvane: Unbekannte Option")),
                 qPrintable(run.err));
    }
};

// Creates the application object before any test function runs; initTestCase() relies on it when
// it dereferences QCoreApplication::instance(). The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(LanguagesTest)
#include "tst_languages.moc"
