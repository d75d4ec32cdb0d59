// The numeric edit control: formatting, the character filter, re-formatting
// on leaving the field, and the point as decimal sign under any locale.
#include "ui/num_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

#include "test_support.h"

namespace {

void LeaveField(CNumEdit& edit) {
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &leave);
}

}  // namespace

class NumEditTest : public QObject {
    Q_OBJECT

private slots:
    void shownValue_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << 2 << 3.14159f << "3.14";
        QTest::newRow("whole number rounds") << 0 << 2.6f << "3";
        QTest::newRow("setting -1 is whole") << -1 << 2.6f << "3";
        QTest::newRow("setting -3 is whole") << -3 << 1234.4f << "1234";
        QTest::newRow("one decimal") << 1 << 2.46f << "2.5";
        QTest::newRow("wider than its width") << 0 << 25000000.0f << "25000000";
        QTest::newRow("negative") << 1 << -12.25f << "-12.2";
    }
    // In a wide control the number stands right-aligned behind blanks; in a
    // narrow one it has no blanks.
    void shownValue() {
        QFETCH(int, decimals);
        QFETCH(float, value);
        QFETCH(QString, text);
        CNumEdit wide(decimals);
        wide.resize(200, 24);
        wide.SetValue(value);
        QCOMPARE(wide.text().trimmed(), text);
        QVERIFY(wide.text().size() > text.size());
        QVERIFY(wide.text().endsWith(text));
        const int blanks = wide.text().size() - text.size();
        const QFontMetrics metrics(wide.font());
        QVERIFY(metrics.horizontalAdvance(wide.text()) <=
                wide.contentsRect().width() - 4 + metrics.horizontalAdvance(' '));
        QVERIFY(blanks > 0);

        CNumEdit narrow(decimals);
        narrow.resize(8, 24);
        narrow.SetValue(value);
        int width = CNumEdit::FieldWidth(value);
        if (decimals > 0) width += decimals + 1;
        QCOMPARE(narrow.text(), CNumEdit::FormatFixed(value, width, decimals > 0 ? decimals : 0));
    }

    void fieldWidth_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<int>("width");
        QTest::newRow("9.99") << 9.99f << 2;
        QTest::newRow("10") << 10.0f << 3;
        QTest::newRow("-999") << -999.0f << 4;
        QTest::newRow("1000") << 1000.0f << 5;
        QTest::newRow("99999") << 99999.0f << 6;
        QTest::newRow("100000") << 100000.0f << 7;
        QTest::newRow("1e6") << 1.0e6f << 8;
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 8;
    }
    void fieldWidth() {
        QFETCH(float, value);
        QFETCH(int, width);
        QCOMPARE(CNumEdit::FieldWidth(value), width);
    }

    // Typed text, then the field is left: what it shows and what it holds.
    void typing_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<float>("value");
        QTest::newRow("letters and sign dropped") << 0 << "a-1b2"
                                                  << "12"
                                                  << "12" << 12.0f;
        // A fraction typed into a field of whole numbers stays as typed, for
        // the dialog's check to refuse: without its point "220.461" would be
        // 220461, and shown rounded it would pass as 220.
        QTest::newRow("fraction kept in a whole-number field") << 0 << "220.461"
                                                               << "220.461"
                                                               << "220.461" << 220.461f;
        QTest::newRow("fraction kept with setting -1") << -1 << "2.5"
                                                       << "2.5"
                                                       << "2.5" << 2.5f;
        QTest::newRow("whole number with a point") << 0 << "220."
                                                   << "220."
                                                   << "220" << 220.0f;
        QTest::newRow("decimals round on leaving") << 1 << "2.46"
                                                   << "2.46"
                                                   << "2.5" << 2.5f;
        // Text that is more than one number stays too: shown as the number
        // it starts with, it would pass the dialog's check as 1.2.
        QTest::newRow("second point kept for the check") << 1 << "1.2.3"
                                                         << "1.2.3"
                                                         << "1.2.3" << 1.2f;
        QTest::newRow("points after a number kept") << 2 << "12..5"
                                                    << "12..5"
                                                    << "12..5" << 12.0f;
        QTest::newRow("plus and blank dropped") << 2 << "+ 7"
                                                << "7"
                                                << "7.00" << 7.0f;
        // Text without a number stays as it is, for the dialog's check to
        // refuse.
        QTest::newRow("empty field") << 2 << ""
                                     << ""
                                     << "" << 0.0f;
        QTest::newRow("only a point") << 2 << "."
                                      << "."
                                      << "." << 0.0f;
    }
    void typing() {
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QString, shown);
        QFETCH(float, value);
        CNumEdit edit(decimals);
        edit.resize(120, 24);
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), kept);
        LeaveField(edit);
        QCOMPARE(edit.text().trimmed(), shown);
        QCOMPARE(edit.GetValue(), value);
    }

    // A shown value whose digits are deleted leaves the blanks that padded
    // it; leaving the field keeps them, and the value last shown.
    void emptiedFieldKeepsItsText() {
        CNumEdit edit(1);
        edit.resize(120, 24);
        edit.SetValue(75.0f);
        const QString shown = edit.text();
        QVERIFY(shown.startsWith(' '));
        edit.setCursorPosition(shown.size());
        for (int i = 0; i < 4; ++i) QTest::keyClick(&edit, Qt::Key_Backspace);
        const QString blanks = shown.left(shown.size() - 4);
        QCOMPARE(edit.text(), blanks);
        LeaveField(edit);
        QCOMPARE(edit.text(), blanks);
        // Typing a number again shows it in the field's format.
        QTest::keyClicks(&edit, "8");
        LeaveField(edit);
        QCOMPARE(edit.text().trimmed(), QStringLiteral("8.0"));
    }

    // Paste, cut and copy shortcuts cannot bring other characters in.
    void pasteIsRefused() {
        CNumEdit edit(2);
        edit.setText(QStringLiteral("12"));
        edit.setCursorPosition(2);
        QApplication::clipboard()->setText(QStringLiteral("abc"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(edit.text(), QStringLiteral("12"));
        QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
        // Editing keys still work.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClick(&edit, Qt::Key_Home);
        QTest::keyClick(&edit, Qt::Key_Delete);
        QCOMPARE(edit.text(), QString());
    }

    // Ctrl+A selects the whole text, blanks and all, so that the number
    // typed next replaces it; keys the field refuses still change nothing,
    // the selection either.
    void selectAllThenType() {
        CNumEdit edit(1);
        edit.resize(120, 24);
        edit.SetValue(75.0f);
        edit.setCursorPosition(edit.text().size() - 1);
        QApplication::clipboard()->setText(QStringLiteral("-3"));
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(edit.selectedText(), edit.text());
        const QString shown = edit.text();
        QTest::keyClicks(&edit, QStringLiteral("-+ x"));
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.selectedText(), shown);
        QTest::keyClick(&edit, Qt::Key_5);
        QCOMPARE(edit.text(), QStringLiteral("5"));
        LeaveField(edit);
        QCOMPARE(edit.GetValue(), 5.0f);
    }

    // Under a decimal-comma locale "2.46" is still 2.46 and is shown with a point.
    void pointDecimalUnderAnyLocale() {
        testing_support::ScopedLocale german("de_DE.UTF-8");
        if (!german.available()) QSKIP("the de_DE.UTF-8 locale is not installed");
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        CNumEdit edit(2);
        edit.resize(120, 24);
        QTest::keyClicks(&edit, "2.46");
        LeaveField(edit);
        QCOMPARE(edit.GetValue(), 2.46f);
        QCOMPARE(edit.text().trimmed(), QStringLiteral("2.46"));
        edit.SetValue(1234.5f);
        QCOMPARE(edit.text().trimmed(), QStringLiteral("1234.50"));
        QLocale::setDefault(previous);
    }

    void parsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("value");
        QTest::newRow("leading blanks") << "   3.5" << 3.5f;
        QTest::newRow("not a number") << "abc" << 0.0f;
        QTest::newRow("trailing text") << "4.25kg" << 4.25f;
        QTest::newRow("comma is not a decimal sign") << "2,46" << 2.0f;
        QTest::newRow("padding wider than 29 characters") << QString(40, ' ') + "12" << 12.0f;
        QTest::newRow("29 characters of the number") << "1" + QString(28, '0') + "5" << 1.0e28f;
    }
    void parsing() {
        QFETCH(QString, text);
        QFETCH(float, value);
        QCOMPARE(CNumEdit::ParseNumber(text), value);
    }
};

QTEST_MAIN(NumEditTest)
#include "num_edit_test.moc"
