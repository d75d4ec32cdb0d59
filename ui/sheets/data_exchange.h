// CDataExchange: moves a dialog's or page's values between its members and its
// controls, and checks them on the way back, with the messages users know
// from the framework: "Enter an integer.", "Enter a number.", "Enter an
// integer between %1 and %2." and "Enter a number between %1 and %2.", each
// after the name of its field as the dialog labels it ("Cows: Enter an
// integer.").
//
// A page's DoDataExchange lists its controls once; the same list loads the
// controls (m_bSaveAndValidate false) and stores and checks them (true):
//
//     void CMyPage::DoDataExchange(CDataExchange& dx) {
//         dx.Text(m_cowsEdit, m_cows);
//         dx.FarmRange("Cows");              // the reader's range of the member it fills
//         dx.MinMax(m_cows, 0, 99999);       // a tighter bound of the dialog's own
//         dx.CBIndex(m_breedCombo, m_breed);
//         dx.FarmCode("Breed");              // the coded member the list fills
//     }
//
// Every number field that fills a farm-file value names that value's member
// with FarmRange, so that the field refuses what the farm-file reader would
// refuse, by the range the reader's table gives (FarmFileFieldOf): the
// program never keeps a farm it could not read back.
//
// The first failed check shows its message (platform::ShowMessage), puts the
// focus on its field with the text selected, and ends the exchange: every
// later call does nothing and Failed() is true.
//
// Values the user did not change come back exactly as they went in: a number
// field whose text reads as the number it was given when loaded returns the
// member untouched (display rounding never reaches the member), a combo box
// left without a selection (its member lay outside the list) keeps its
// member, and a check box left as loaded keeps its member's value. Values
// that come from the farm are shown unchecked; the range checks apply only
// when the values are stored back.
//
// A number field keeps the value it was last loaded with. A refused value
// stays in its member (and in the field) until the user changes it, and is
// checked again at every later exchange: only the text that reads as the
// value loaded counts as left alone (typed back, it returns the value
// loaded).
//
// Numbers are shown and read with a point as the decimal sign, whatever the
// locale.
//
// The same list tells which field edits which farm-file member: while a
// CDataExchange::BindingRecorder lives, every load (members -> controls)
// tells it, at each FarmRange and FarmCode, the member and the field
// exchanged last. A load runs no check, so recording changes nothing and
// cannot fail.
//
// Called by: the property pages and parameter dialogs. Calls: CNumEdit,
// platform::ShowMessage.
#pragma once

#include <QString>
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "farmdata/farm_file.h"

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;
struct ConvertedValue;

class CDataExchange {
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}

    // true: controls -> members with checks; false: members -> controls.
    const bool m_bSaveAndValidate;

    bool Failed() const { return m_failed; }
    // The field of the failed check, or null.
    QWidget* FailedControl() const { return m_failed ? m_lastControl : nullptr; }

    // ---- Exchange ------------------------------------------------------------
    // A number field. A CNumEdit shows the value in its own format; any other
    // edit shows an integer as "%d" and a float with 6 significant digits.
    // Text that is not a whole number fails with "Enter an integer.", text
    // that is not a number with "Enter a number." (blanks around the number
    // are allowed); a float typed into a CNumEdit of whole numbers must be
    // whole too.
    void Text(QLineEdit* edit, int& value);
    void Text(QLineEdit* edit, float& value);
    // A member shown in other units than its record holds: as a float, and
    // text that reads as the record's own value, as this field shows it,
    // gives that value back, however the member was typed and exchanged in
    // between (a season or row shown again, a page left and come back to):
    // a value typed back as the field showed it stores what it was.
    void Text(QLineEdit* edit, ConvertedValue& value);
    // A fixed-length text field of `size` bytes: shows at most size - 1
    // characters and stores them with a terminating zero.
    void Text(QLineEdit* edit, char* buffer, int size);

    // A combo box: the member is the 0-based list position. A member outside
    // the list shows no selection and is kept while nothing is selected.
    void CBIndex(QComboBox* combo, int& index);

    // A check box: 0 unchecked, 1 checked; a member that the box shows
    // unchanged keeps its value (also one other than 0 and 1).
    void Check(QAbstractButton* box, int& value);

    // ---- Checks of the field exchanged last (only when storing) ---------------
    // A message names each closed bound as the field takes it, at the
    // decimals it shows (a CNumEdit's own, 6 significant digits in another
    // field): a bound that falls between two of its values is named as the
    // next one inward (a lower bound rounded up, an upper one down), so that
    // the bound named, typed and the field left, is accepted.
    // "Enter an integer between %1 and %2."
    void MinMax(int value, int min, int max);
    // "Enter a number between %1 and %2."
    void MinMax(float value, float min, float max);
    // The range that the farm-file reader holds `member` to (named as
    // FarmFileField names it: "FeedProperties(5,3)"), the field showing
    // `shownPerRecordUnit` times the record's value (the record holding the
    // file's number times its scale). A value typed that lies outside it is
    // refused with "Enter a number between %1 and %2." (or "... of %1 or
    // more.", "... above %1.", "an integer" for a whole-number field), the
    // bounds in the field's units; a value left as the field was loaded
    // with passes, as it came from the farm (or passed before). A member the
    // reader does not store is a programming error (asserted).
    void FarmRange(std::string_view member, double shownPerRecordUnit = 1.0);
    // The coded member (named as FarmFileField names it: "SoilType") that
    // the list exchanged last fills. It checks nothing, as the list offers
    // only its codes; it names the list as the field of the member. A member
    // the reader does not store is a programming error (asserted).
    void FarmCode(std::string_view member);

    // Shows a message after the label of the field exchanged last, focuses
    // that field and ends the exchange.
    void Fail(const QString& message);

    // ---- Which field edits which member -----------------------------------------
    // Installed for its lifetime (the one installed before comes back after
    // it): every load exchange calls `note` at each FarmRange and FarmCode
    // with the member and the field exchanged last.
    class BindingRecorder {
    public:
        using Note = std::function<void(std::string_view member, QWidget* field)>;
        explicit BindingRecorder(Note note);
        ~BindingRecorder();
        BindingRecorder(const BindingRecorder&) = delete;
        BindingRecorder& operator=(const BindingRecorder&) = delete;

    private:
        friend class CDataExchange;
        Note m_note;
        BindingRecorder* m_previous;
    };

private:
    bool Skip(QWidget* control);
    // Tells the recorder, if one is installed, that the field exchanged last
    // edits `member`.
    void NoteBinding(std::string_view member) const;
    // The decimals the field exchanged last shows: a CNumEdit's own (0 for
    // whole numbers), 0 for another field of an integer, -1 for another
    // field of a float (6 significant digits).
    int FieldDecimals() const;
    // The field just read: its value, whether it differs from the member as
    // loaded, and whether it holds whole numbers.
    void Took(double value, bool changed, bool integer);

    QWidget* m_lastControl = nullptr;
    bool m_failed = false;
    double m_lastValue = 0.0;
    bool m_lastChanged = false;
    bool m_lastInteger = false;
};

// The name a dialog gives a field, as a user reads it beside the field: its
// accessible name when it has one, else the text of a label whose buddy it
// is, else the label or label button before it (or before a widget that
// holds it alone) in its row of a grid, a form or a row of widgets (in a
// grid with a heading over its column, the heading follows in brackets:
// "Forage (Finish)"), else the title of a group that holds it alone.
// Mnemonic marks and a closing colon are dropped. Empty when nothing names
// it.
QString FieldLabel(const QWidget* field);

// A label's or a button's text as a name: without mnemonic marks, a closing
// colon and blanks around it ("Protein feeding level :" as "Protein feeding
// level").
QString LabelName(QString text);

// The text of a label, or of a button that stands as a field's label (one
// that opens the field's dialog), as a name; empty for any other widget or a
// hidden one.
QString LabelText(const QWidget* widget);

// The C runtime's "%.*g" of a value with 6 significant digits (FLT_DIG),
// point decimal: the framework's way of writing a float into a field.
QString FormatFloat(float value);

// Strict readings of a field's text: blanks, an optional sign, the number,
// blanks, and nothing else. False for anything else, and for a number that
// does not fit the type.
bool ParseInteger(const QString& text, int& value);
bool ParseFloat(const QString& text, float& value);

// A member shown in other units than its record field holds. It keeps the
// field's value as loaded, so that a member the user left alone, or typed
// back as it was shown, stores back bit for bit and only an edited one goes
// through the inverse conversion:
//
//     m_milk.Load(farm.TargetMilk, farm.TargetMilk * 100.0f / factor);  // sheet built
//     dx.Text(m_milkEdit, m_milk);                                      // DoDataExchange
//     farm.TargetMilk = m_milk.Store(m_milk.shown * factor / 100.0f);    // StorePages
struct ConvertedValue {
    float shown = 0.0f;  // in the units the page shows

    // A member shown in the record's own units, at fewer decimals than the
    // record may hold.
    void Load(float stored) { Load(stored, stored); }
    void Load(float stored, float shownValue) {
        m_stored = stored;
        shown = m_loaded = shownValue;
    }
    bool Changed() const {
        return std::bit_cast<std::uint32_t>(shown) != std::bit_cast<std::uint32_t>(m_loaded);
    }
    // The record value: `converted` when the member was changed, else the
    // value loaded.
    float Store(float converted) const { return Changed() ? converted : m_stored; }
    // The value shown when the record was loaded, and the member set back to
    // it.
    float Loaded() const { return m_loaded; }
    void Restore() { shown = m_loaded; }

private:
    float m_stored = 0.0f;
    float m_loaded = 0.0f;
};

// Combo codes stored as the list position plus a fixed offset. The sums wrap
// as the record's integers do, so that every code, in the list or not, comes
// back unchanged from its position.
constexpr int PositionOfCode(int code, int offset) {
    return static_cast<int>(static_cast<std::uint32_t>(code) - static_cast<std::uint32_t>(offset));
}
constexpr int CodeOfPosition(int position, int offset) {
    return static_cast<int>(static_cast<std::uint32_t>(position) + static_cast<std::uint32_t>(offset));
}
