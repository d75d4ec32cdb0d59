// CNumEdit: numeric edit control.
// Called by: the parameter dialogs. Calls: QLineEdit, QFontMetrics.
#include "ui/num_edit.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

CNumEdit::CNumEdit(QWidget* parent) : CNumEdit(0, parent) {}

CNumEdit::CNumEdit(int decimals, QWidget* parent) : QLineEdit(parent), m_decimals(decimals) {
    // Paste and drop would pass around the character filter.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

int CNumEdit::FieldWidth(float value) {
    const float a = std::fabs(value);
    if (std::isnan(a)) return 8;
    if (a < 10.0f) return 2;
    if (a < 100.0f) return 3;
    if (a < 1000.0f) return 4;
    if (a < 10000.0f) return 5;
    if (a < 100000.0f) return 6;
    if (a < 1000000.0f) return 7;
    return 8;
}

QString CNumEdit::FormatFixed(float value, int width, int decimals) {
    // The digits of printf's "%.*f" (exact, ties to even), but always with a
    // point: to_chars ignores the user's locale.
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(value),
                                      std::chars_format::fixed, decimals);
    QString text = QString::fromLatin1(digits, result.ptr - digits);
    if (text.size() < width) text.prepend(QString(width - text.size(), QLatin1Char(' ')));
    return text;
}

float CNumEdit::ParseNumber(const QString& text) {
    float value = 0.0f;
    ReadNumber(text, value);
    return value;
}

bool CNumEdit::ReadNumber(const QString& text, float& value, bool whole) {
    // The blanks that right-align a value can be more than the characters
    // read in a wide control: the characters are counted from the number on,
    // so that leaving a wide field never turns its value into 0.
    const std::string all = text.toStdString();
    std::size_t start = 0;
    while (start < all.size() && std::isspace(static_cast<unsigned char>(all[start]))) ++start;
    const std::string bytes = all.substr(start, kTextLength);
    const char* first = bytes.data();
    const char* last = bytes.data() + bytes.size();
    // from_chars takes no leading "+", which the C library's conversion does.
    if (first != last && *first == '+') ++first;
    double number = 0.0;
    const auto result = std::from_chars(first, last, number);
    if (result.ec != std::errc()) return false;
    if (whole) {
        // Nothing but blanks after the number, in the whole text.
        const std::size_t end = start + static_cast<std::size_t>(result.ptr - bytes.data());
        for (std::size_t i = end; i < all.size(); ++i)
            if (!std::isspace(static_cast<unsigned char>(all[i]))) return false;
    }
    value = static_cast<float>(number);
    return true;
}

void CNumEdit::SetValue(float value) {
    // 1. Decimals and width.
    const int decimals = m_decimals > 0 ? m_decimals : 0;
    int width = FieldWidth(value);
    if (decimals > 0) width += decimals + 1;
    // 2. Blanks that fill the control in its font.
    const QString text = FormatFixed(value, width, decimals);
    const QFontMetrics metrics(font());
    const int blank = metrics.horizontalAdvance(QLatin1Char(' '));
    int padding = 0;
    if (blank > 0) padding = (contentsRect().width() - 4 - metrics.horizontalAdvance(text)) / blank;
    if (padding < 0) padding = 0;
    // 3. The value right-aligned behind them.
    setText(FormatFixed(value, width + padding, decimals));
}

float CNumEdit::GetValue() const {
    return ParseNumber(text());
}

bool CNumEdit::AcceptsKey(const QKeyEvent& event) const {
    // Copy, cut and paste are dropped with every other control character.
    if (event.matches(QKeySequence::Copy) || event.matches(QKeySequence::Cut) ||
        event.matches(QKeySequence::Paste))
        return false;
    // Select all (Ctrl+A) selects the field's text, so that the number typed
    // next replaces the old one instead of landing inside it.
    if (event.matches(QKeySequence::SelectAll)) return true;
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
    }
    const QString text = event.text();
    // Keys without a character (arrows, Home, End, function keys) move or do nothing.
    if (text.isEmpty()) return true;
    if (text.size() != 1) return false;
    const QChar c = text.front();
    // A point is taken in a field of whole numbers too: dropped there,
    // "220.461" would become 220461 unnoticed; kept, the field keeps the
    // text and the dialog's check refuses it, naming the field.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

void CNumEdit::keyPressEvent(QKeyEvent* event) {
    if (!AcceptsKey(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Text that is not one number stays as it is, for the dialog's checks
    // to refuse ("Enter a number."): shown as 0, or as the number it starts
    // with ("1.2.3" as 1.20), it would pass them as a value nobody typed.
    // Clicking OK takes the focus from the field before OK checks it.
    // A fraction in a field of whole numbers stays as typed for the same
    // reason: shown rounded, it would pass as a value nobody typed.
    float typed = 0.0f;
    if (!ReadNumber(text(), typed, true)) return;
    if (m_decimals <= 0 && typed != std::floor(typed)) return;
    m_value = typed;
    SetValue(m_value);
}
