// CNumEdit: the numeric edit control of the parameter dialogs. It accepts
// digits, backspace and the decimal point, and Ctrl+A selects its text; it
// shows a value right-aligned with a fixed number of decimals, padded with
// blanks to fill the control, and shows the typed number again in that form
// when it loses the focus. A field left without one number (emptied, holding
// only blanks or a decimal point, or a number followed by more text:
// "1.2.3"), or a field of whole numbers left holding a fraction ("220.461"),
// keeps its text when it loses the focus, so that OK refuses it as Enter
// does: a value the user did not type is never stored.
//
// Numbers are shown and read with a point as the decimal sign whatever the
// user's locale, so that a value typed as "2.46" is 2.46 everywhere.
//
// Called by: the parameter dialogs and property pages.
#pragma once

#include <QLineEdit>
#include <QString>

class CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);
    CNumEdit(int decimals, QWidget* parent = nullptr);

    // The decimals setting, given to the constructor: above 0 the decimals
    // shown; 0, -1, -2 and -3 show whole numbers.
    int Decimals() const { return m_decimals; }

    void SetValue(float value);
    float GetValue() const;

    // Width of the whole-number part of a value, with one position to spare.
    static int FieldWidth(float value);

    // The value as printf's "%*.*f" with width and decimals, point decimal.
    static QString FormatFixed(float value, int width, int decimals);
    // The C library's decimal conversion of a text (leading blanks skipped;
    // text that does not start with a number gives 0), point decimal.
    static float ParseNumber(const QString& text);

    // The character filter: true for the keys the control takes.
    bool AcceptsKey(const QKeyEvent& event) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // ParseNumber's conversion; false, and `value` untouched, when the text
    // does not start with a number or, with `whole`, holds more than one
    // number between blanks.
    static bool ReadNumber(const QString& text, float& value, bool whole = false);

    // Longest text the control reads back [characters].
    static constexpr int kTextLength = 29;

    int m_decimals = 0;
    float m_value = 0.0f;
};
