// The four table-choice dialogs, driven by one table: the boxes start from
// the stored choices (the start-up defaults), Select all and Deselect all set the tables but never
// the box that adds to an existing file, OK stores every value (a value
// without a box passes through), Cancel stores nothing, Enter stores nothing.
#include "ui/dialogs/table_choices.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

#include "farmdata/run_state.h"
#include "support/ui_support.h"

namespace {

enum Dialog { kOptional, kReport, kSummary, kParameter };

FarmRecord g_farm{};

// The stored choices of a dialog, as a list of values from 1.
std::vector<int> Stored(int dialog) {
    auto copy = [](const int* values, int count) { return std::vector<int>(values, values + count); };
    switch (dialog) {
        case kOptional:
            return copy(g_farm.OptionalTables.data(), 7);
        case kReport:
            return copy(ReportTableChoice.data(), 9);
        case kSummary:
            return copy(SummaryTableChoice.data(), 8);
        default:
            return copy(ParameterTableChoice.data(), 6);
    }
}

std::unique_ptr<CTableChoiceDialog> Open(int dialog) {
    switch (dialog) {
        case kOptional:
            return std::make_unique<COptDlg>(&g_farm);
        case kReport:
            return std::make_unique<CRptTables>();
        case kSummary:
            return std::make_unique<CSmrDlg>();
        default:
            return std::make_unique<CParTbl>();
    }
}

std::vector<int> Boxes(const CTableChoiceDialog& dialog) {
    std::vector<int> values;
    for (int n = 1; n <= dialog.BoxCount(); ++n) values.push_back(dialog.Box(n)->isChecked() ? 1 : 0);
    return values;
}

}  // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TableChoicesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        SetDefaultTableChoices();
        g_farm = FarmRecord{};
        g_farm.OptionalTables = {{1, 0, 1, 0, 0, 0, 1}};
    }

    void choices_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("boxes");      // boxes, hidden ones counted
        QTest::addColumn<int>("hidden");     // boxes without a label
        QTest::addColumn<int>("appendBox");  // 0: none
        QTest::addColumn<QString>("firstLabel");
        QTest::addColumn<QString>("lastLabel");
        QTest::addColumn<std::vector<int>>("start");  // the values the dialog opens with
        QTest::newRow("optional") << int(kOptional) << "Optional Tables" << 7 << 2 << 0
                                  << "Feed characteristics" << QString()
                                  << std::vector<int>{1, 0, 1, 0, 0, 0, 1};
        // The other three open with the start-up defaults.
        QTest::newRow("report") << int(kReport) << "Report Tables" << 9 << 0 << 9
                                << "Feed use and milk production"
                                << "Add tables to the existing report file"
                                << std::vector<int>{0, 0, 0, 1, 1, 1, 1, 1, 0};
        QTest::newRow("summary") << int(kSummary) << "Summary Tables" << 8 << 0 << 8
                                 << "Feed use and animal production"
                                 << "Add tables to the existing summary file"
                                 << std::vector<int>{0, 1, 0, 1, 1, 1, 1, 0};
        QTest::newRow("parameter") << int(kParameter) << "Parameter Tables" << 5 << 0 << 5
                                   << "Feed parameters"
                                   << "Add tables to the existing parameter file"
                                   << std::vector<int>{1, 1, 1, 1, 0, 1};
    }
    void choices() {
        QFETCH(int, dialog);
        QFETCH(QString, caption);
        QFETCH(int, boxes);
        QFETCH(int, hidden);
        QFETCH(int, appendBox);
        QFETCH(QString, firstLabel);
        QFETCH(QString, lastLabel);
        QFETCH(std::vector<int>, start);
        const std::vector<int> defaults = Stored(dialog);
        QCOMPARE(defaults, start);

        // Opening: the boxes show the stored choices.
        {
            auto box = Open(dialog);
            box->show();
            QCOMPARE(box->windowTitle(), caption);
            QCOMPARE(box->BoxCount(), boxes);
            QCOMPARE(box->Box(1)->text(), firstLabel);
            QCOMPARE(box->Box(boxes)->text(), lastLabel);
            int hiddenBoxes = 0;
            for (int n = 1; n <= boxes; ++n) hiddenBoxes += box->Box(n)->isVisible() ? 0 : 1;
            QCOMPARE(hiddenBoxes, hidden);
            QCOMPARE(Boxes(*box), std::vector<int>(defaults.begin(), defaults.begin() + boxes));

            // Select all and Deselect all leave the append box alone.
            if (appendBox > 0) box->Box(appendBox)->setChecked(true);
            box->m_selectAll->click();
            for (int n = 1; n <= boxes; ++n) QCOMPARE(box->Box(n)->isChecked(), true);
            box->m_deselectAll->click();
            for (int n = 1; n <= boxes; ++n) QCOMPARE(box->Box(n)->isChecked(), n == appendBox);

            // Enter moves the focus on and stores nothing; Cancel stores nothing.
            box->Box(1)->setFocus();
            QTest::keyClick(box.get(), Qt::Key_Return);
            QVERIFY(box->isVisible());
            box->m_cancel->click();
            QVERIFY(!box->isVisible());
            QCOMPARE(Stored(dialog), defaults);
        }

        // OK stores every box; a value without a box passes through.
        {
            auto box = Open(dialog);
            box->m_deselectAll->click();
            box->Box(2)->setChecked(true);
            if (appendBox > 0) box->Box(appendBox)->setChecked(true);
            box->m_ok->click();
            QCOMPARE(box->result(), int(QDialog::Accepted));
            std::vector<int> expected(defaults.size(), 0);
            expected[1] = 1;
            if (appendBox > 0) expected[appendBox - 1] = 1;
            for (std::size_t i = boxes; i < defaults.size(); ++i) expected[i] = defaults[i];
            QCOMPARE(Stored(dialog), expected);
        }
    }

    // Select all in the optional dialog also sets values 6 and 7, which have
    // no visible box.
    void optionalSelectAllSetsTheHiddenValues() {
        COptDlg box(&g_farm);
        box.m_selectAll->click();
        box.m_ok->click();
        QCOMPARE(Stored(kOptional), std::vector<int>(7, 1));
    }
};

QTEST_MAIN(TableChoicesTest)
#include "table_choices_test.moc"
