// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Larkvane developers

// Reading the instrument's time base and channel scale texts into seconds and volts per
// division.

#include "instrument/divisionscale.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

enum class Unit { Seconds, Volts };

constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

// The form of a text, stated a second way: as one regular expression. Captures the number,
// the prefix and the unit.
std::optional<double> readByGrammar(const QString &text, QChar unit, bool signedValue)
{
    if (text.size() > 32)
        return std::nullopt;
    static const QRegularExpression form(
        QStringLiteral("\\A *([+-]?(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?) *"
                       "([nu\\x{00b5}\\x{03bc}mk]?)(.) *\\z"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch() || match.captured(3) != unit)
        return std::nullopt;
    const QString prefix = match.captured(2);
    const double factor = prefix.isEmpty() ? 1.0
                          : prefix == u"n" ? 1e-9
                          : prefix == u"m" ? 1e-3
                          : prefix == u"k" ? 1e3
                                           : 1e-6;
    const double value = match.captured(1).toDouble() * factor;
    if (!std::isfinite(value) || (!signedValue && !(value > 0)))
        return std::nullopt;
    return value + 0.0;
}

} // namespace

Q_DECLARE_METATYPE(Unit)

class TestDivisionScale : public QObject
{
    Q_OBJECT

private slots:
    void readsPerDivisionTexts_data();
    void readsPerDivisionTexts();
    void readsWhatTheGrammarReads();
};

void TestDivisionScale::readsPerDivisionTexts_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // kEmpty: the text does not read

    const Unit s = Unit::Seconds;
    const Unit v = Unit::Volts;

    // What the instrument writes, in every prefix it uses.
    QTest::newRow("500us") << s << "500us" << 500e-6;
    QTest::newRow("1.0ms") << s << "1.0ms" << 1e-3;
    QTest::newRow("5.0ns") << s << "5.0ns" << 5e-9;
    QTest::newRow("5ns") << s << "5ns" << 5e-9;
    QTest::newRow("1s") << s << "1s" << 1.0;
    QTest::newRow("1000s") << s << "1000s" << 1000.0;
    QTest::newRow("micro sign") << s << QStringLiteral("2\u00b5s") << 2e-6;
    QTest::newRow("greek mu") << s << QStringLiteral("20\u03bcs") << 20e-6;
    QTest::newRow("500mV") << v << "500mV" << 0.5;
    QTest::newRow("1.00V") << v << "1.00V" << 1.0;
    QTest::newRow("10.0mV") << v << "10.0mV" << 0.01;
    QTest::newRow("10.0kV at a 1000X probe") << v << "10.0kV" << 1e4;
    // Forms a person would read the same way.
    QTest::newRow("blank before the unit") << s << "1.0 ms" << 1e-3;
    QTest::newRow("surrounding blanks") << v << " 2V " << 2.0;
    QTest::newRow("exponent") << s << "5e-3s" << 5e-3;
    QTest::newRow("plus sign, leading point") << v << "+.5V" << 0.5;

    // Texts that are no quantity of the unit.
    QTest::newRow("question mark") << s << "?" << kEmpty;
    QTest::newRow("empty") << v << "" << kEmpty;
    QTest::newRow("furlong") << s << "1.0 furlong" << kEmpty;
    QTest::newRow("furlong as a scale") << v << "1.0 furlong" << kEmpty;
    QTest::newRow("number without unit") << s << "500" << kEmpty;
    QTest::newRow("unit without number") << s << "\u00b5s" << kEmpty;
    QTest::newRow("volts for a time") << s << "500mV" << kEmpty;
    QTest::newRow("seconds for a scale") << v << "500ms" << kEmpty;
    QTest::newRow("capital M is mega, not milli") << v << "1MV" << kEmpty;
    QTest::newRow("lower-case unit") << v << "1.00v" << kEmpty;
    QTest::newRow("upper-case prefix and unit") << s << "500US" << kEmpty;
    QTest::newRow("comma as decimal separator") << v << "1,5V" << kEmpty;
    QTest::newRow("two numbers") << s << "1 2ms" << kEmpty;
    QTest::newRow("zero") << s << "0s" << kEmpty;
    QTest::newRow("negative") << v << "-1V" << kEmpty;

    // Hostile texts from a broken or malicious instrument.
    QTest::newRow("1e999V overflows") << v << "1e999V" << kEmpty;
    QTest::newRow("1e-999s underflows to zero") << s << "1e-999s" << kEmpty;
    QTest::newRow("-0mV") << v << "-0mV" << kEmpty;
    QTest::newRow("nan s") << s << "nan s" << kEmpty;
    QTest::newRow("nanV") << v << "nanV" << kEmpty;
    QTest::newRow("inf s") << s << "inf s" << kEmpty;
    QTest::newRow("NUL inside") << s << QString::fromLatin1("5\0ms", 4) << kEmpty;
    QTest::newRow("NUL after") << v << QString::fromLatin1("5V\0", 3) << kEmpty;
    QTest::newRow("line end after") << v << "5V\n" << kEmpty;
    QTest::newRow("very long") << s << (QStringLiteral("1") + QString(100000, u'0') + "s")
                               << kEmpty;
    QTest::newRow("long zeros before a small number") << v << (QString(40, u'0') + "1V") << kEmpty;
    QTest::newRow("Arabic-Indic digits") << v << QStringLiteral("\u0665V") << kEmpty;
}

void TestDivisionScale::readsPerDivisionTexts()
{
    QFETCH(Unit, unit);
    QFETCH(QString, text);
    QFETCH(double, expected);

    const std::optional<double> read =
        unit == Unit::Seconds ? readSecondsPerDivision(text) : readVoltsPerDivision(text);
    if (std::isnan(expected)) {
        QVERIFY2(!read, qPrintable(QStringLiteral("read as %1").arg(read.value_or(0))));
        return;
    }
    QVERIFY(read.has_value());
    QCOMPARE(*read, expected);
}

// Texts made at random from the characters that matter (digits, point, signs, exponents,
// prefixes, units, blanks, a line end, a letter of no meaning) read exactly as the form's
// regular expression reads them, by all three readers.
void TestDivisionScale::readsWhatTheGrammarReads()
{
    const QString alphabet = QStringLiteral("  0019.+-eEnu\u00b5\u03bcmkksVVM\nx\t");
    QRandomGenerator random(7);
    int read = 0;
    for (int n = 0; n < 200000; ++n) {
        QString text;
        const int length = random.bounded(9);
        for (int i = 0; i < length; ++i)
            text.append(alphabet.at(random.bounded(int(alphabet.size()))));
        const struct
        {
            std::optional<double> actual;
            std::optional<double> expected;
        } cases[] = {
            {readSecondsPerDivision(text), readByGrammar(text, u's', false)},
            {readVoltsPerDivision(text), readByGrammar(text, u'V', false)},
            {readVolts(text), readByGrammar(text, u'V', true)},
        };
        for (const auto &c : cases) {
            QVERIFY2(
                c.actual == c.expected,
                qPrintable(QStringLiteral("\"%1\" read as %2, the form reads %3")
                               .arg(text)
                               .arg(c.actual ? QString::number(*c.actual) : u"nothing"_qs)
                               .arg(c.expected ? QString::number(*c.expected) : u"nothing"_qs)));
            read += c.expected.has_value();
        }
    }
    // The texts must reach the readable ones too, or the comparison proves little.
    QVERIFY2(read > 1000, qPrintable(QStringLiteral("only %1 texts read").arg(read)));
}

QTEST_APPLESS_MAIN(TestDivisionScale)
#include "tst_divisionscale.moc"
