// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Texts from outside the program in a CSV file: split as a spreadsheet splits them, no field
// starts like a formula, and each text is still there, with only the guarding quote added.

#include "files/csvtext.h"
#include "spreadsheetcsv.h"

#include <QTest>

namespace {

const QList<QChar> kSeparators = {QLatin1Char(','), QLatin1Char(';')};

// The text as the file must keep it: control characters replaced, nothing else changed.
QString cleaned(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        if (c.category() == QChar::Other_Control)
            c = QChar(QChar::ReplacementCharacter);
    return result;
}

// Takes the guards out again: a single quote at the text's start or right after a comma or
// semicolon, where a formula character or a quote follows it.
QString unguarded(const QString &text)
{
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool fieldStart =
            i == 0 || text.at(i - 1) == QLatin1Char(',') || text.at(i - 1) == QLatin1Char(';');
        const bool guardedNext =
            i + 1 < text.size() && (QStringLiteral("=+-@\"").contains(text.at(i + 1)));
        if (fieldStart && text.at(i) == QLatin1Char('\'') && guardedNext)
            continue;
        result += text.at(i);
    }
    return result;
}

void requireNoFormula(const QString &line)
{
    for (const QChar separator : kSeparators) {
        const QStringList fields = SpreadsheetCsv::splitLine(line, separator);
        for (const QString &field : fields)
            QVERIFY2(!CsvText::startsLikeFormula(field),
                     qPrintable(QStringLiteral("field <%1> of <%2> split at '%3'")
                                    .arg(field.left(60), line.left(200), separator)));
    }
}

} // namespace

class TestCsvText : public QObject
{
    Q_OBJECT

private slots:
    void outsideTexts_data()
    {
        QTest::addColumn<QString>("text");
        const QString hostileIdentity =
            QStringLiteral("Tormesk,=HYPERLINK(\"http://x\";\"click\"),SN1,@SUM(1+1)");
        QTest::newRow("identity with a link and a sum") << hostileIdentity;
        for (const char *lead : {"=", "+", "-", "@", "\t", "\r"}) {
            const QString l = QString::fromLatin1(lead);
            QTest::addRow(
                "leading %s",
                qPrintable(
                    QString(l).replace(QLatin1Char('\t'), "tab").replace(QLatin1Char('\r'), "CR")))
                << l + QStringLiteral("1+1");
            QTest::addRow(
                "after a comma %s",
                qPrintable(
                    QString(l).replace(QLatin1Char('\t'), "tab").replace(QLatin1Char('\r'), "CR")))
                << QStringLiteral("1V,") + l + QStringLiteral("2+2");
            QTest::addRow(
                "after a semicolon %s",
                qPrintable(
                    QString(l).replace(QLatin1Char('\t'), "tab").replace(QLatin1Char('\r'), "CR")))
                << QStringLiteral("1V;") + l + QStringLiteral("cmd");
        }
        QTest::newRow("formula inside quotes") << QStringLiteral("a,\"=1+1\",b");
        QTest::newRow("doubled quotes") << QStringLiteral("\"\"=2+2\"\",\"\"@x");
        QTest::newRow("quote right after a comma") << QStringLiteral("x,\"-3\"");
        QTest::newRow("commas in a row") << QStringLiteral(",,,=1,,;;@2,");
        QTest::newRow("numbers of the instrument") << QStringLiteral("-2+3");
        QTest::newRow("NUL bytes") << QString::fromLatin1("a\0,=b\0", 6);
        QTest::newRow("line break") << QStringLiteral("ok\n=1+1,\r\n@x");
        QTest::newRow("100,000 characters")
            << QStringLiteral("=1,").repeated(33333) + QStringLiteral("@");
        QTest::newRow("plain") << QStringLiteral("Tormesk,TOS-2102,TOS2102A2304117,V1.3.2");
        QTest::newRow("empty") << QString();
    }

    // Inside a comment line, as the export writes the instrument's texts.
    void inCommentLine()
    {
        QFETCH(QString, text);
        const QString line = QStringLiteral("# instrument: ") + CsvText::outsideInComment(text);
        QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        requireNoFormula(line);

        // Still readable: inside the quotes is the text with its quotes doubled and the
        // guards added, nothing lost.
        const QString inner = line.mid(QStringLiteral("# instrument: \"").size()).chopped(1);
        QString undoubled = inner;
        undoubled.replace(QStringLiteral("\"\""), QStringLiteral("\""));
        QCOMPARE(unguarded(undoubled), cleaned(text));
    }
    void inCommentLine_data() { outsideTexts_data(); }

    // A whole field: read back by a CSV reader it is the text with the guards added.
    void asField()
    {
        QFETCH(QString, text);
        const QString field = CsvText::outsideField(text);
        const QString line = QStringLiteral("1,") + field + QStringLiteral(",-0.04");
        QVERIFY(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')));
        const QStringList fields = SpreadsheetCsv::splitLine(line);
        QCOMPARE(fields.size(), 3);
        QCOMPARE(unguarded(fields.at(1)), cleaned(text));
        QVERIFY(!CsvText::startsLikeFormula(fields.at(1)));
        // The program's own numbers stay numbers.
        QCOMPARE(fields.at(2), QStringLiteral("-0.04"));
        // Split naively at the other separator too, no piece of the text looks like a formula.
        for (const QString &piece : SpreadsheetCsv::splitLine(field, QLatin1Char(';')))
            QVERIFY2(!CsvText::startsLikeFormula(piece), qPrintable(piece.left(60)));
    }
    void asField_data() { outsideTexts_data(); }

    // Texts that need no guard pass unchanged (but for the quotes a comment line always has).
    void harmlessTextsUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("time base") << QStringLiteral("500us");
        QTest::newRow("negative level") << QStringLiteral("-1.20V");
        QTest::newRow("identity") << QStringLiteral("Tormesk,TOS-2102,TOS2102A2304117,V1.3.2");
        QTest::newRow("comma and space") << QStringLiteral("a, =b");
    }
    void harmlessTextsUnchanged()
    {
        QFETCH(QString, text);
        QCOMPARE(CsvText::outsideInComment(text), QLatin1Char('"') + text + QLatin1Char('"'));
    }

    void guardedExamples_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("field");
        QTest::newRow("leading =") << "=1+1"
                                   << "\"=1+1\""
                                   << "'=1+1";
        QTest::newRow("after a comma") << "1V,=2+2"
                                       << "\"1V,'=2+2\""
                                       << "\"1V,'=2+2\"";
        QTest::newRow("quote after a comma") << "x,\"@y\""
                                             << "\"x,'\"\"@y\"\"\""
                                             << "\"x,'\"\"@y\"\"\"";
        QTest::newRow("tab replaced") << "\t1"
                                      << "\"\uFFFD1\""
                                      << "\uFFFD1";
    }
    void guardedExamples()
    {
        QFETCH(QString, text);
        QFETCH(QString, comment);
        QFETCH(QString, field);
        QCOMPARE(CsvText::outsideInComment(text), comment);
        QCOMPARE(CsvText::outsideField(text), field);
    }
};

QTEST_MAIN(TestCsvText)
#include "tst_csvtext.moc"
