// The silo dialog: arrow steps to whole feet within 0 and the upper bound,
// each arrow stepping its own dimension only; the dimensions a type sets, its
// labels and enabled fields; metres and feet on the way in and out with
// unedited dimensions handed back bit for bit; the icons of the types.
#include "ui/sheets/silo_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <bit>
#include <cstdint>

#include "support/ui_support.h"
#include "ui/num_edit.h"

using namespace ui_testing;

namespace {

// A store row of 7 values with the two dimensions at values 2 and 3.
struct Row {
    float values[7];
};
Row StoreRow(float first, float second) {
    return Row{{9.5f, first, second, 0.25f, 1.0f, 2.0f, 3.0f}};
}

void Step(CSiloDlg& dialog, int silo, int which, bool up) {
    dialog.m_arrows[silo][which]->triggerAction(up ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd);
}

QString Shown(const CSiloDlg& dialog, int silo, int which) {
    return dialog.m_dimensionEdit[silo][which]->text().trimmed();
}

std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

}  // namespace

class SiloDialogTest : public QObject {
    Q_OBJECT

private slots:
    void steps_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("english");
        QTest::addColumn<float>("expected");
        const float upperMetres = 333.0f;
        QTest::newRow("6.0 m up: 20 ft plus a foot") << 6.0f << true << false << 20.0f / 3.2808f + 0.3048f;
        QTest::newRow("6.0 m down: 19 ft less a foot") << 6.0f << false << false << 19.0f / 3.2808f - 0.3048f;
        QTest::newRow("40.5 ft up") << 40.5f << true << true << 42.0f;
        QTest::newRow("40.5 ft down") << 40.5f << false << true << 39.0f;
        QTest::newRow("whole feet up") << 20.0f << true << true << 21.0f;
        QTest::newRow("1000 ft stays") << 1000.0f << true << true << 1000.0f;
        QTest::newRow("999.5 ft to the bound") << 999.5f << true << true << 1000.0f;
        QTest::newRow("333 m stays") << upperMetres << true << false << upperMetres;
        QTest::newRow("0.2 m down to 0") << 0.2f << false << false << 0.0f;
        QTest::newRow("0 ft down stays 0") << 0.0f << false << true << 0.0f;
        QTest::newRow("1 ft down to 0") << 1.0f << false << true << 0.0f;
    }
    void steps() {
        QFETCH(float, value);
        QFETCH(bool, up);
        QFETCH(bool, english);
        QFETCH(float, expected);
        QCOMPARE(StepSiloDimension(value, up, english, english ? 1000.0f : 333.0f), expected);
    }

    // The arrows of a stave silo in metric units, in the dialog.
    void arrowsStepTheirOwnDimension() {
        const Row row1 = StoreRow(6.0f, 6.0f);
        const Row row2 = StoreRow(4.0f, 3.0f);
        CSiloDlg dialog(1, kStaveSilo, row1.values, kBunkerSilo, row2.values);
        dialog.InitDialog();
        // Something typed into another field and not yet exchanged stays.
        EnterInto(dialog.m_dimensionEdit[1][0], "7.5");
        Step(dialog, 0, 0, true);
        const float up = 20.0f / 3.2808f + 0.3048f;
        QCOMPARE(dialog.m_dimension[0][0].shown, up);
        QCOMPARE(Shown(dialog, 0, 0), CNumEdit::FormatFixed(up, 0, 2));
        Step(dialog, 0, 1, false);
        QCOMPARE(dialog.m_dimension[0][1].shown, 19.0f / 3.2808f - 0.3048f);
        QCOMPARE(Shown(dialog, 1, 0), QStringLiteral("7.5"));
        // Other scroll codes change nothing.
        dialog.m_arrows[0][0]->triggerAction(QAbstractSlider::SliderPageStepAdd);
        dialog.m_arrows[0][0]->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(dialog.m_dimension[0][0].shown, up);
        // The typed number is what the arrow steps from.
        Step(dialog, 1, 0, true);
        QCOMPARE(dialog.m_dimension[1][0].shown, 25.0f / 3.2808f + 0.3048f);
        dialog.m_okButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.m_metres[0][0], up);
        QCOMPARE(dialog.m_metres[1][0], 25.0f / 3.2808f + 0.3048f);
        // Untouched: the bunker's depth.
        QCOMPARE(Bits(dialog.m_metres[1][1]), Bits(3.0f));
    }

    // Each click steps from the number the field shows, to two decimals: in
    // metric units 9.00 m goes up to 9.45 m, then to 10.06 m (32 ft plus a
    // foot, since 9.45 m is a hair over 31 ft).
    void clicksStepFromTheShownNumber() {
        const Row row = StoreRow(9.0f, 0.0f);
        CSiloDlg dialog(1, kStaveSilo, row.values, kNoStorage, row.values);
        dialog.InitDialog();
        Step(dialog, 0, 0, true);
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("9.45"));
        Step(dialog, 0, 0, true);
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("10.06"));
    }

    void englishArrowsAndBound() {
        const Row row1 = StoreRow(40.5f / 3.2808f, 1000.0f / 3.2808f);
        const Row row2 = StoreRow(0.0f, 0.0f);
        CSiloDlg dialog(2, kSealedSilo, row1.values, kNoStorage, row2.values);
        dialog.InitDialog();
        EnterInto(dialog.m_dimensionEdit[0][0], "40.5");
        Step(dialog, 0, 0, true);
        QCOMPARE(dialog.m_dimension[0][0].shown, 42.0f);
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("42.00"));
        Step(dialog, 0, 0, true);
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("43.00"));
        Step(dialog, 0, 1, true);
        QCOMPARE(dialog.m_dimension[0][1].shown, 1000.0f);
        for (QLabel* unit : {dialog.m_unitLabel[0][0], dialog.m_unitLabel[0][1], dialog.m_unitLabel[1][0],
                             dialog.m_unitLabel[1][1]})
            QCOMPARE(unit->text(), QStringLiteral("ft"));
        dialog.m_okButton->click();
        QCOMPARE(dialog.m_metres[0][0], 43.0f / 3.2808f);
        QCOMPARE(dialog.m_metres[0][1], 1000.0f / 3.2808f);
    }

    // Feet in, metres out; unedited dimensions come back bit for bit.
    void feetInMetresOut() {
        const Row row1 = StoreRow(20.0f / 3.2808f, 12.3456789f);
        const Row row2 = StoreRow(3.3333333f, 0.1f);
        for (int units : {1, 2}) {
            CSiloDlg dialog(units, kStaveSilo, row1.values, kBunkerSilo, row2.values);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            if (units == 2) QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("20.00"));
            // Leaving each field re-formats it.
            for (auto& silo : dialog.m_dimensionEdit)
                for (CNumEdit* edit : silo) {
                    edit->setFocus();
                    dialog.m_okButton->setFocus();
                }
            dialog.m_okButton->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(Bits(dialog.m_metres[0][0]), Bits(row1.values[1]));
            QCOMPARE(Bits(dialog.m_metres[0][1]), Bits(row1.values[2]));
            QCOMPARE(Bits(dialog.m_metres[1][0]), Bits(row2.values[1]));
            QCOMPARE(Bits(dialog.m_metres[1][1]), Bits(row2.values[2]));
        }
        // An edited dimension in feet is handed back in metres.
        CSiloDlg dialog(2, kStaveSilo, row1.values, kBunkerSilo, row2.values);
        dialog.InitDialog();
        EnterInto(dialog.m_dimensionEdit[0][1], "30");
        dialog.m_okButton->click();
        QCOMPARE(dialog.m_metres[0][1], 30.0f / 3.2808f);
    }

    // Labels (right-aligned in 9 characters), enabled fields, the dimensions
    // a type sets and the icon, per type.
    void types_data() {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("firstEnabled");
        QTest::addColumn<bool>("secondEnabled");
        QTest::addColumn<float>("firstShown");  // after the type was picked
        QTest::addColumn<float>("secondShown");
        for (int units : {1, 2}) {
            const float f = units == 2 ? 3.2808f : 1.0f;
            const QString u = units == 2 ? " English" : " metric";
            auto row = [&](const char* name, int type, const char* first, const char* second, bool e1,
                           bool e2, float v1, float v2) {
                QTest::newRow(qPrintable(QLatin1String(name) + u))
                    << units << type << first << second << e1 << e2 << v1 << v2;
            };
            row("no storage", kNoStorage, "         ", "         ", false, false, 0.0f, 0.0f);
            row("stave", kStaveSilo, " Diameter", "   Height", true, true, 5.0f * f, 20.0f * f);
            row("sealed", kSealedSilo, " Diameter", "   Height", true, true, 5.0f * f, 20.0f * f);
            row("bunker keeps", kBunkerSilo, "    Width", "    Depth", true, true, 5.0f * f, 20.0f * f);
            row("bag", kPressedBag, " Diameter", "         ", true, false, 3.0f * f, 0.0f);
            row("bale", kBaleSilage, " Diameter", "         ", false, false, 1.5f * f, 0.0f);
        }
    }
    void types() {
        QFETCH(int, units);
        QFETCH(int, type);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, firstEnabled);
        QFETCH(bool, secondEnabled);
        QFETCH(float, firstShown);
        QFETCH(float, secondShown);
        const Row row1 = StoreRow(2.0f, 2.0f);
        const Row row2 = StoreRow(5.0f, 20.0f);
        // Loaded with the type: labels and enabling.
        CSiloDlg loaded(units, kStaveSilo, row1.values, type, row2.values);
        loaded.InitDialog();
        QCOMPARE(loaded.m_dimensionLabel[1][0]->text(), first);
        QCOMPARE(loaded.m_dimensionLabel[1][1]->text(), second);
        QCOMPARE(loaded.m_dimensionEdit[1][0]->isEnabled(), firstEnabled);
        QCOMPARE(loaded.m_dimensionEdit[1][1]->isEnabled(), secondEnabled);
        QCOMPARE(loaded.m_icon[1]->IconId(), 233 + type);
        // Picked in the list: the same, with the dimensions the type sets.
        CSiloDlg dialog(units, kStaveSilo, row1.values, kSealedSilo, row2.values);
        dialog.InitDialog();
        EnterInto(dialog.m_typeCombo[1], QString::number(type));
        QCOMPARE(dialog.m_type[1], type);
        QCOMPARE(dialog.m_dimensionLabel[1][0]->text(), first);
        QCOMPARE(dialog.m_dimensionLabel[1][1]->text(), second);
        QCOMPARE(dialog.m_dimensionEdit[1][0]->isEnabled(), firstEnabled);
        QCOMPARE(dialog.m_dimensionEdit[1][1]->isEnabled(), secondEnabled);
        QCOMPARE(dialog.m_dimension[1][0].shown, firstShown);
        QCOMPARE(dialog.m_dimension[1][1].shown, secondShown);
        QCOMPARE(Shown(dialog, 1, 0), CNumEdit::FormatFixed(firstShown, 0, 2));
        QCOMPARE(dialog.m_icon[1]->IconId(), 233 + type);
        // Silo 1 is untouched.
        QCOMPARE(dialog.m_type[0], int(kStaveSilo));
        // A disabled dimension does not step.
        if (!secondEnabled) {
            const float before = dialog.m_dimension[1][1].shown;
            Step(dialog, 1, 1, true);
            QCOMPARE(dialog.m_dimension[1][1].shown, before);
        }
        // A type's own dimensions go back exactly in metres.
        dialog.m_okButton->click();
        const float metres[6] = {0.0f, 5.0f, 5.0f, 5.0f, 3.0f, 1.5f};
        QCOMPARE(dialog.m_metres[1][0], metres[type]);
    }

    void pressedBagHeightDoesNotStep() {
        const Row row = StoreRow(3.0f, 0.0f);
        CSiloDlg dialog(1, kPressedBag, row.values, kPressedBag, row.values);
        dialog.InitDialog();
        Step(dialog, 0, 1, true);
        Step(dialog, 0, 1, false);
        QCOMPARE(dialog.m_dimension[0][1].shown, 0.0f);
        QCOMPARE(Shown(dialog, 0, 1), QStringLiteral("0.00"));
        // Its diameter does.
        Step(dialog, 0, 0, true);
        QCOMPARE(dialog.m_dimension[0][0].shown, 10.0f / 3.2808f + 0.3048f);
    }

    // A bale silage store: 1.5 m, both fields disabled.
    void baleSilage() {
        const Row row = StoreRow(6.0f, 18.0f);
        CSiloDlg dialog(1, kStaveSilo, row.values, kStaveSilo, row.values);
        dialog.InitDialog();
        EnterInto(dialog.m_typeCombo[0], QString::number(kBaleSilage));
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("1.50"));
        QVERIFY(!dialog.m_dimensionEdit[0][0]->isEnabled());
        QVERIFY(!dialog.m_dimensionEdit[0][1]->isEnabled());
        Step(dialog, 0, 0, true);
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("1.50"));
        // Back to a bunker: the dimensions stay, relabelled.
        EnterInto(dialog.m_typeCombo[0], QString::number(kBunkerSilo));
        QCOMPARE(dialog.m_dimensionLabel[0][0]->text(), QStringLiteral("    Width"));
        QCOMPARE(dialog.m_dimensionLabel[0][1]->text(), QStringLiteral("    Depth"));
        QCOMPARE(Shown(dialog, 0, 0), QStringLiteral("1.50"));
        QVERIFY(dialog.m_dimensionEdit[0][1]->isEnabled());
    }

    // A field that holds no number keeps the dialog open; Cancel ends it.
    void notANumberAndCancel() {
        MessageLog log;
        const Row row = StoreRow(6.0f, 18.0f);
        CSiloDlg dialog(1, kStaveSilo, row.values, kStaveSilo, row.values);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        CNumEdit* field = dialog.m_dimensionEdit[1][1];
        field->setFocus();
        EnterInto(field, "1.2.3");
        // Enter in a field presses OK.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(log.messages(), QStringList{"Height: Enter a number."});
        QVERIFY(dialog.isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
        dialog.m_cancelButton->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.m_metres[1][1], 18.0f);
    }

    // Our pictures of the six types, and the button that draws them.
    void icons() {
        for (int id = 233; id <= 238; ++id) {
            const QPixmap icon = SiloIconPixmap(id, 32);
            QVERIFY(!icon.isNull());
            QCOMPARE(icon.size(), QSize(32, 32));
        }
        QVERIFY(SiloIconPixmap(232, 32).isNull());
        QVERIFY(SiloIconPixmap(239, 32).isNull());
        CSiloIcon button;
        button.resize(72, 72);
        button.SetIconId(234);
        const QImage drawn = button.grab().toImage();
        // The outline's corner and the shadow along the right edge.
        QCOMPARE(drawn.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(drawn.pixelColor(70, 40), QColor(Qt::darkGray));
        QCOMPARE(drawn.pixelColor(40, 70), QColor(Qt::darkGray));
        // The button of a loaded dialog is twice the icon size plus 8.
        const Row row = StoreRow(1.0f, 1.0f);
        CSiloDlg dialog(1, 7, row.values, kBaleSilage, row.values);
        dialog.InitDialog();
        QCOMPARE(dialog.m_icon[1]->size(), QSize(72, 72));
        // A type outside the list: no picture, its code kept.
        QVERIFY(SiloIconPixmap(dialog.m_icon[0]->IconId(), 32).isNull());
        dialog.m_okButton->click();
        QCOMPARE(dialog.m_type[0], 7);
    }
};

QTEST_MAIN(SiloDialogTest)
#include "silo_dialog_test.moc"
