// The sheet base and the data exchange: strict number reading, the
// framework's messages, unchanged values kept exactly, out-of-list codes kept,
// the tab change refused by a failing page, OK, Enter and Cancel.
#include "ui/sheets/property_sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "support/ui_support.h"
#include "ui/num_edit.h"

using ui_testing::MessageLog;

namespace {

// A page with one checked count, one checked share, a combo and a check box.
class CountPage : public CPropertyPage {
public:
    explicit CountPage(const QString& caption) : CPropertyPage(caption) {
        auto* layout = new QVBoxLayout(this);
        m_countEdit = new CNumEdit(-1, this);
        m_shareEdit = new CNumEdit(1, this);
        m_combo = new QComboBox(this);
        m_combo->addItems({"No", "Yes"});
        m_box = new QCheckBox(QStringLiteral("Box"), this);
        for (QWidget* control : {static_cast<QWidget*>(m_countEdit), static_cast<QWidget*>(m_shareEdit),
                                 static_cast<QWidget*>(m_combo), static_cast<QWidget*>(m_box)})
            layout->addWidget(control);
    }
    // Each Text is followed by the MinMax of the value it just read, count first. A count of 6000
    // is therefore the first failure the sheet test meets, before the share is looked at.
    void DoDataExchange(CDataExchange& dx) override {
        dx.Text(m_countEdit, m_count);
        dx.MinMax(m_count, 0, 5000);
        dx.Text(m_shareEdit, m_share);
        dx.MinMax(m_share, 0.0f, 100.0f);
        dx.CBIndex(m_combo, m_code);
        dx.Check(m_box, m_flag);
    }
    // Counts the calls. The sheet test expects one per page, and expects the second page's call
    // only once that page is first shown.
    void OnInitPage() override { ++m_inits; }

    CNumEdit* m_countEdit;
    CNumEdit* m_shareEdit;
    QComboBox* m_combo;
    QCheckBox* m_box;
    int m_count = 0;
    float m_share = 0.0f;
    int m_code = 0;
    int m_flag = 0;
    int m_inits = 0;
};

// The data the sheet edits. count and share go to the first page, and count2 to the second page's
// count. The second page's share is never loaded from the record or stored back to it.
struct Record {
    int count = 0;
    float share = 0.0f;
    int count2 = 0;
};

class TwoPageSheet : public CPropertySheet {
public:
    // The pages are members, so the addresses given to AddPage live as long as the sheet. The
    // record must outlive the sheet too, because m_record is a reference to it.
    explicit TwoPageSheet(Record& record)
        : CPropertySheet(QStringLiteral("Two pages")),
          m_record(record),
          m_first("First"),
          m_second("Second") {
        // The members are filled before AddPage, so each page's first load shows the record's
        // values, as the test sees with "12" in the first count field.
        m_first.m_count = record.count;
        m_first.m_share = record.share;
        m_second.m_count = record.count2;
        AddPage(&m_first);
        AddPage(&m_second);
    }
    // Copies the page members back into the record. The test expects this on OK only after every
    // page passed its exchange, and never on Cancel.
    void StorePages() override {
        m_record.count = m_first.m_count;
        m_record.share = m_first.m_share;
        m_record.count2 = m_second.m_count;
    }
    Record& m_record;
    CountPage m_first;
    CountPage m_second;
};

}  // namespace

class PropertySheetTest : public QObject {
    Q_OBJECT

private slots:
    void parseInteger_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("value");
        // Blanks around the number are accepted, but a blank inside it is not. 3000000000 exceeds
        // int's maximum of 2147483647, so it must be refused rather than wrap.
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("blanks around") << "   42  " << true << 42;
        QTest::newRow("signs") << "-7" << true << -7;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("decimal") << "4.0" << false << 0;
        QTest::newRow("trailing letters") << "42x" << false << 0;
        QTest::newRow("inner blank") << "4 2" << false << 0;
        QTest::newRow("too large") << "3000000000" << false << 0;
    }
    void parseInteger() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(int, value);
        int parsed = 0;
        QCOMPARE(ParseInteger(text, parsed), valid);
        // parsed is only compared when the text was accepted.
        if (valid) QCOMPARE(parsed, value);
    }

    void parseFloat_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<float>("value");
        QTest::newRow("plain") << "2.46" << true << 2.46f;
        QTest::newRow("padded") << "      2.46 " << true << 2.46f;
        QTest::newRow("leading point") << ".5" << true << 0.5f;
        QTest::newRow("exponent") << "1e3" << true << 1000.0f;
        QTest::newRow("negative") << "-0.25" << true << -0.25f;
        // A comma is not read as a decimal point. 1e39 lies above float's largest finite value,
        // about 3.4e38, so it is refused like nan and inf.
        QTest::newRow("two points") << "1.2.3" << false << 0.0f;
        QTest::newRow("comma") << "2,5" << false << 0.0f;
        QTest::newRow("empty") << "  " << false << 0.0f;
        QTest::newRow("not a number") << "nan" << false << 0.0f;
        QTest::newRow("infinity") << "inf" << false << 0.0f;
        QTest::newRow("beyond float") << "1e39" << false << 0.0f;
    }
    void parseFloat() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(float, value);
        float parsed = 0.0f;
        QCOMPARE(ParseFloat(text, parsed), valid);
        if (valid) QCOMPARE(parsed, value);
    }

    // One row per kind of field: what is typed, what is stored or said.
    void exchange_data() {
        QTest::addColumn<int>("decimals");  // -9: plain edit
        QTest::addColumn<bool>("integer");
        QTest::addColumn<QString>("typed");
        // The expected member value, held as a double and converted back to int or float for the
        // comparison. double(2.46f) keeps the float's exact value, so the share row compares
        // equal.
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("message");
        QTest::newRow("count") << -1 << true << "120" << 120.0 << "";
        QTest::newRow("count not whole") << -1 << true << "12.5" << 0.0 << "Enter an integer.";
        QTest::newRow("count emptied") << -1 << true << "" << 0.0 << "Enter an integer.";
        QTest::newRow("plain count") << -9 << true << " 35 " << 35.0 << "";
        QTest::newRow("plain count letters") << -9 << true << "3a" << 0.0 << "Enter an integer.";
        QTest::newRow("share") << 1 << false << "   2.46" << double(2.46f) << "";
        QTest::newRow("share two points") << 1 << false << "1.2.3" << 0.0 << "Enter a number.";
        QTest::newRow("plain float") << -9 << false << "0.125" << 0.125 << "";
        QTest::newRow("plain float word") << -9 << false << "abc" << 0.0 << "Enter a number.";
    }
    void exchange() {
        QFETCH(int, decimals);
        QFETCH(bool, integer);
        QFETCH(QString, typed);
        QFETCH(double, stored);
        QFETCH(QString, message);
        MessageLog log;
        std::unique_ptr<QLineEdit> edit;
        // -9 selects a plain QLineEdit. Any other value builds a CNumEdit with that decimals
        // argument, held through its QLineEdit base.
        if (decimals == -9) {
            edit = std::make_unique<QLineEdit>();
        } else {
            edit = std::make_unique<CNumEdit>(decimals);
        }
        // Both members start at 7, so a refused exchange can be seen to leave them untouched.
        int count = 7;
        float share = 7.0f;
        edit->setText(typed);
        // true makes this a save exchange, reading the control into the member. Failures are only
        // reported on saves, as checksUseTheFrameworkMessages shows for MinMax.
        CDataExchange dx(true);
        if (integer) {
            dx.Text(edit.get(), count);
        } else {
            dx.Text(edit.get(), share);
        }
        if (message.isEmpty()) {
            QVERIFY(!dx.Failed());
            QCOMPARE(log.messages(), QStringList());
            if (integer) QCOMPARE(count, int(stored));
            if (!integer) QCOMPARE(share, float(stored));
        } else {
            QVERIFY(dx.Failed());
            // The refusing edit is reported as the failed control; the sheet test expects focus to
            // go back to it.
            QCOMPARE(dx.FailedControl(), edit.get());
            QCOMPARE(log.messages(), QStringList{message});
            QCOMPARE(count, 7);  // the member is untouched
            QCOMPARE(share, 7.0f);
        }
    }

    // Display rounding never reaches a member that the user left alone; an
    // edited field stores what was typed.
    void unchangedValueKeptExactly() {
        // The loop covers -1 and zero to two decimals. At these precisions 20476.537f is shown
        // rounded, yet saving the unedited, re-formatted text must return the exact loaded value.
        for (int decimals : {-1, 0, 1, 2}) {
            CNumEdit edit(decimals);
            edit.resize(120, 24);
            float value = 20476.537f;
            CDataExchange load(false);
            load.Text(&edit, value);
            // Leaving the field re-formats it; the value read is the one shown.
            QFocusEvent leave(QEvent::FocusOut);
            QApplication::sendEvent(&edit, &leave);
            CDataExchange save(true);
            save.Text(&edit, value);
            QCOMPARE(value, 20476.537f);
            // Different text makes the field edited, so the save stores the parsed 20400 instead
            // of the loaded value.
            edit.setText(QStringLiteral("20400"));
            CDataExchange edited(true);
            edited.Text(&edit, value);
            QCOMPARE(value, 20400.0f);
        }
        // A refused value stays in the member until the field changes; the
        // text it was loaded with, typed back, gives back the value loaded.
        {
            MessageLog log;
            CNumEdit edit(1);
            // This product is computed in float and need not equal 30.0f exactly. Getting loaded
            // back after typing "30" shows the field keeps the loaded value for the text it was
            // loaded with.
            const float loaded = 0.3f * 100.0f;  // shown as 30.0
            float value = loaded;
            CDataExchange load(false);
            load.Text(&edit, value);
            edit.setText(QStringLiteral("150"));
            CDataExchange refused(true);
            refused.Text(&edit, value);
            refused.MinMax(value, 0.0f, 100.0f);
            QVERIFY(refused.Failed());
            // Text stores 150 before MinMax refuses it, and the refusal does not restore the
            // member.
            QVERIFY(value == 150.0f);
            edit.setText(QStringLiteral("30"));
            CDataExchange typedBack(true);
            typedBack.Text(&edit, value);
            QVERIFY(value == loaded);
        }
        // A plain QLineEdit: the load writes six decimals, 0.333333, yet the save still returns
        // the exact third rather than the parse of that text.
        QLineEdit plain;
        float value = 1.0f / 3.0f;
        CDataExchange load(false);
        load.Text(&plain, value);
        QCOMPARE(plain.text(), QStringLiteral("0.333333"));
        CDataExchange save(true);
        save.Text(&plain, value);
        QCOMPARE(value, 1.0f / 3.0f);
        // An integer beyond what a float holds exactly, in a whole-number field.
        CNumEdit counts(-1);
        // 16777217 is 2^24 + 1, the smallest positive integer a float cannot hold. It must survive
        // a load and a save through the field unchanged.
        int big = 16777217;
        CDataExchange loadBig(false);
        loadBig.Text(&counts, big);
        CDataExchange saveBig(true);
        saveBig.Text(&counts, big);
        QCOMPARE(big, 16777217);
    }

    // Each case runs a bare MinMax on a save exchange. The message quotes the bounds, and float
    // bounds are written without trailing zeros, as in 100 and 35000 or 0.05 and 0.5.
    void checksUseTheFrameworkMessages() {
        struct Case {
            const char* name;
            std::function<void(CDataExchange&)> check;
            QString message;
        };
        const QList<Case> cases = {
            {"int below", [](CDataExchange& dx) { dx.MinMax(-1, 0, 99999); },
             "Enter an integer between 0 and 99999."},
            {"int above", [](CDataExchange& dx) { dx.MinMax(5001, 0, 5000); },
             "Enter an integer between 0 and 5000."},
            {"int inside", [](CDataExchange& dx) { dx.MinMax(5000, 0, 5000); }, ""},
            {"float below", [](CDataExchange& dx) { dx.MinMax(50.0f, 100.0f, 35000.0f); },
             "Enter a number between 100 and 35000."},
            {"float fraction bounds", [](CDataExchange& dx) { dx.MinMax(0.7f, 0.05f, 0.5f); },
             "Enter a number between 0.05 and 0.5."},
            {"float inside", [](CDataExchange& dx) { dx.MinMax(100.0f, 0.0f, 100.0f); }, ""},
        };
        for (const Case& c : cases) {
            MessageLog log;
            CDataExchange dx(true);
            c.check(dx);
            QCOMPARE(log.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
            // Only the first failure is shown; loading never checks.
            dx.MinMax(-5, 0, 1);
            // For the failing cases the second failure adds nothing. For the inside cases it is
            // the first failure, so in every case exactly one message is logged.
            QCOMPARE(log.messages().size(), 1);
            CDataExchange load(false);
            // The same check on a load exchange, even with an out-of-range value, must not fail.
            c.check(load);
            QVERIFY(!load.Failed());
        }
    }

    void comboAndCheckKeepCodesOutsideTheirLists() {
        QComboBox combo;
        combo.addItems({"High", "Low"});
        QCheckBox box;
        // These codes lie outside the two-item list, and outside 0 and 1 for the check box.
        // Loading selects no item, and saving an untouched control hands the code back as it was.
        for (int code : {-56, -1, 2, 9}) {
            int index = code;
            int flag = code;
            CDataExchange load(false);
            load.CBIndex(&combo, index);
            load.Check(&box, flag);
            QCOMPARE(combo.currentIndex(), -1);
            CDataExchange save(true);
            save.CBIndex(&combo, index);
            save.Check(&box, flag);
            QCOMPARE(index, code);
            QCOMPARE(flag, code);
            // Chosen by the user: the list position.
            combo.setCurrentIndex(1);
            box.setChecked(false);
            CDataExchange chosen(true);
            chosen.CBIndex(&combo, index);
            chosen.Check(&box, flag);
            QCOMPARE(index, 1);
            QCOMPARE(flag, 0);
        }
    }

    // A converted value left alone stores its record value bit for bit; an
    // edited one goes through the inverse conversion. Codes with an offset
    // come back unchanged from their positions, whatever their value.
    void conversionsAndOffsetsRoundTrip() {
        // The shown value is stored * 100 / factor, and converting it back need not reproduce
        // 90.123f exactly. Store must still return stored bit for bit while shown is unchanged.
        const float factor = 0.439532f;
        const float stored = 90.123f;
        ConvertedValue milk;
        milk.Load(stored, stored * 100.0f / factor);
        QCOMPARE(milk.Store(milk.shown * factor / 100.0f), stored);
        milk.shown = 20000.0f;
        QCOMPARE(milk.Store(milk.shown * factor / 100.0f), 20000.0f * factor / 100.0f);
        // Offsets 1 and -3 are tried at both ends of int's range as well as on small codes.
        for (int code : {std::numeric_limits<int>::min(), -1, 0, 1, 7, std::numeric_limits<int>::max()}) {
            QCOMPARE(CodeOfPosition(PositionOfCode(code, 1), 1), code);
            QCOMPARE(CodeOfPosition(PositionOfCode(code, -3), -3), code);
        }
        // With offset 1, code 1 is at position 0 and position 6 holds code 7, so position is code
        // minus offset.
        QCOMPARE(PositionOfCode(1, 1), 0);
        QCOMPARE(CodeOfPosition(6, 1), 7);
    }

    void fixedLengthTextIsBounded() {
        char name[8];
        // Seven letters and the terminating zero fill all 8 bytes.
        std::memcpy(name, "ABCDEFG", 8);
        QLineEdit edit;
        CDataExchange load(false);
        load.Text(&edit, name, sizeof name);
        QCOMPARE(edit.text(), QStringLiteral("ABCDEFG"));
        // The load limits the edit to sizeof name - 1 characters, leaving room for the terminator.
        QCOMPARE(edit.maxLength(), 7);
        // Raising the limit lets longer text reach the save. The save still writes at most seven
        // characters and a zero: "A much " followed by \0.
        edit.setMaxLength(100);
        edit.setText(QStringLiteral("A much longer name"));
        CDataExchange save(true);
        save.Text(&edit, name, sizeof name);
        QCOMPARE(QByteArray(name, 8), QByteArray("A much \0", 8));
    }

    // A page that fails keeps the tab and the focus; OK with a failing active
    // page stores nothing; Cancel stores nothing; OK stores every page.
    void sheetChecksPagesBeforeLeavingAndStoring() {
        MessageLog log;
        Record record{12, 33.3f, 4};
        TwoPageSheet sheet(record);
        sheet.show();
        // Once the sheet is active, the first page has been initialised and loaded; the second
        // page has not, since it has not been shown.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        QCOMPARE(sheet.GetActiveIndex(), 0);
        QCOMPARE(sheet.m_first.m_inits, 1);
        QCOMPARE(sheet.m_second.m_inits, 0);
        QCOMPARE(sheet.m_first.m_countEdit->text().trimmed(), QStringLiteral("12"));

        // A tab click away from a refused value: the first page stays.
        sheet.m_first.m_countEdit->setText(QStringLiteral("6000"));
        // Setting the index is the tab change a click makes. The first page's exchange refuses
        // 6000, so the index is expected back at 0.
        sheet.TabControl()->setCurrentIndex(1);
        QCOMPARE(log.messages(), QStringList{"Enter an integer between 0 and 5000."});
        QCOMPARE(sheet.TabControl()->currentIndex(), 0);
        QCOMPARE(sheet.GetActiveIndex(), 0);
        // QTRY_COMPARE waits because the focus may only move after pending events are handled.
        QTRY_COMPARE(QApplication::focusWidget(), sheet.m_first.m_countEdit);

        // OK with the refused value: nothing stored, the sheet stays open.
        QVERIFY(!sheet.OnOkButton());
        QCOMPARE(log.messages().size(), 2);
        QCOMPARE(record.count, 12);
        QVERIFY(sheet.isVisible());

        // Mended, the second page opens; Enter in one of its fields presses OK.
        sheet.m_first.m_countEdit->setText(QStringLiteral("5000"));
        // With 5000 within range, the change succeeds and initialises the second page once.
        QVERIFY(sheet.SetActivePage(1));
        QCOMPARE(sheet.m_second.m_inits, 1);
        sheet.m_second.m_countEdit->setFocus();
        sheet.m_second.m_countEdit->setText(QStringLiteral("9"));
        // Return in an edit of the second page accepts the sheet. The first page's share was never
        // edited, so the record gets back exactly 33.3f.
        QTest::keyClick(sheet.m_second.m_countEdit, Qt::Key_Return);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        QCOMPARE(record.count, 5000);
        QCOMPARE(record.share, 33.3f);
        QCOMPARE(record.count2, 9);

        // Cancel after edits stores nothing.
        Record untouched{1, 2.0f, 3};
        // A second sheet on its own record, never shown. Both pages are edited and then Cancel is
        // clicked, and neither edit may reach the record.
        TwoPageSheet cancelled(untouched);
        cancelled.SetActivePage(1);
        cancelled.m_second.m_countEdit->setText(QStringLiteral("77"));
        cancelled.m_first.m_countEdit->setText(QStringLiteral("66"));
        cancelled.CancelButton()->click();
        QCOMPARE(cancelled.result(), int(QDialog::Rejected));
        QCOMPARE(untouched.count, 1);
        QCOMPARE(untouched.count2, 3);
    }
};

// QTEST_MAIN makes the QApplication the widgets need and runs each private slot, with each _data
// slot feeding rows to the slot of the same name.
QTEST_MAIN(PropertySheetTest)
#include "property_sheet_test.moc"
