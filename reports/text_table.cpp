// TextTable: a report table's text, its columns widened where a number
// needs more places than its column has.
// Called by: CStatTable, the summary, optional and parameter file writers.
// Calls: report_format.
#include "reports/text_table.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "reports/report_format.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The characters that rules and the dashes around captions are drawn with.
bool IsFill(char c) {
    return c == '-' || c == '_' || c == '=';
}

// A byte that continues a UTF-8 character takes no place of its own.
bool ContinuesCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// `number` right-aligned in `width` places (a longer number as it is).
std::string RightAligned(const std::string& number, int width) {
    const int blanks = width - static_cast<int>(number.size());
    return blanks > 0 ? std::string(static_cast<std::size_t>(blanks), ' ') + number : number;
}

}  // namespace

// Where the columns of the table lie as written, and by how many places each
// widens.
struct TextTable::Layout {
    // First and last place of each column's field in the first line that
    // has a cell of it; -1 for a column no line has.
    std::vector<int> first;
    std::vector<int> last;
    // The last place before the fields, where the rows' labels end.
    int labelEnd = -1;
    std::vector<int> extra;

    int Columns() const { return static_cast<int>(first.size()); }

    // The column of a heading word from place `from` to place `to`: the
    // column whose field holds it, else the one whose right end is nearest
    // its end (the label's when that is nearer; the left one of two as near).
    int ColumnOf(int from, int to) const {
        for (int c = 0; c < Columns(); ++c)
            if (first[c] >= 0 && first[c] <= from && to <= last[c]) return c;
        int best = -1;
        int bestDistance = std::abs(to - labelEnd);
        for (int c = 0; c < Columns(); ++c) {
            if (first[c] < 0) continue;
            const int distance = std::abs(to - last[c]);
            if (distance < bestDistance) {
                best = c;
                bestDistance = distance;
            }
        }
        return best;
    }

    // The first column (the label counting as -1) whose right end is at or
    // after place `at`; the last column when none is.
    int FirstEndingFrom(int at) const {
        if (labelEnd >= at) return -1;
        for (int c = 0; c < Columns(); ++c)
            if (first[c] >= 0 && last[c] >= at) return c;
        return Columns() - 1;
    }
};

namespace {

// The place after `text` written from place `place`, with tabs to the next
// multiple of `tabStop`.
int PlaceAfter(std::string_view text, int place, int tabStop) {
    for (const char c : text) {
        if (c == '\t')
            place = (place / tabStop + 1) * tabStop;
        else if (!ContinuesCharacter(c))
            ++place;
    }
    return place;
}

// The place of every byte of a line's text pieces, and of the first place of
// each cell, with tabs to the next multiple of `tabStop`.
template <typename Pieces>
std::vector<std::vector<int>> Places(const Pieces& pieces, int tabStop) {
    std::vector<std::vector<int>> places;
    places.reserve(pieces.size());
    int place = 0;
    for (const auto& piece : pieces) {
        std::vector<int> at;
        if (piece.column >= 0) {
            at.push_back(place);
            place += piece.width;
        } else {
            at.reserve(piece.text.size());
            for (const char c : piece.text) {
                if (ContinuesCharacter(c)) {
                    at.push_back(place - 1);
                    continue;
                }
                at.push_back(place);
                place = c == '\t' ? (place / tabStop + 1) * tabStop : place + 1;
            }
        }
        places.push_back(std::move(at));
    }
    return places;
}

// One heading word group or cell of a line, as the widening sees it.
struct Item {
    std::size_t piece = 0;
    bool cell = false;
    std::size_t begin = 0, end = 0;   // a word group's bytes in its piece
    int from = 0, to = 0;             // columns it spans: the first and the last
    std::size_t lead = 0, trail = 0;  // fill characters at its start and end
    int blanks = 0;                   // blanks put before it
    int fill = 0;                     // fill characters put into it
};

}  // namespace

TextTable::TextTable(int tabStop) : m_tabStop(tabStop < 1 ? 1 : tabStop) {}

TextTable::Line& TextTable::Current() {
    if (m_lines.empty() || m_lines.back().ended) m_lines.emplace_back();
    return m_lines.back();
}

void TextTable::Append(std::string_view text, bool fixed) {
    while (!text.empty()) {
        const std::size_t lineEnd = text.find('\n');
        const std::string_view part = text.substr(0, lineEnd);
        Line& line = Current();
        if (!part.empty()) {
            if (fixed) line.fixed = true;
            if (line.pieces.empty() || line.pieces.back().column >= 0) line.pieces.emplace_back();
            line.pieces.back().text.append(part);
        }
        if (lineEnd == std::string_view::npos) return;
        line.ended = true;
        text.remove_prefix(lineEnd + 1);
    }
}

void TextTable::Fixed(std::string_view text) {
    Append(text, true);
}

void TextTable::Text(std::string_view text) {
    Append(text, false);
}

void TextTable::Cell(int width, std::string_view number) {
    if (width < 1 || number.find('\n') != std::string_view::npos)
        throw std::invalid_argument("TextTable::Cell: no width, or a line end in a number");
    Line& line = Current();
    line.pieces.push_back({std::string(number), line.nextColumn++, width});
}

void TextTable::SkipTo(int column) {
    if (column < 0) throw std::invalid_argument("TextTable::SkipTo: a column below 0");
    Current().nextColumn = column;
}

void TextTable::Print(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    try {
        std::string text;
        for (const char* p = format; *p != '\0';) {
            if (*p != '%') {
                text += *p++;
                continue;
            }
            if (p[1] == '%') {
                text += '%';
                p += 2;
                continue;
            }
            // One conversion: flags, width, precision, an 'l' and its letter.
            const char* const begin = p++;
            bool leftAligned = false, zeroPadded = false;
            for (; *p != '\0' && std::strchr("-+ #0", *p) != nullptr; ++p) {
                leftAligned = leftAligned || *p == '-';
                zeroPadded = zeroPadded || *p == '0';
            }
            int width = 0;
            for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
            if (*p == '.')
                for (++p; *p >= '0' && *p <= '9'; ++p) continue;
            const bool isLong = *p == 'l';
            if (isLong) ++p;
            const char letter = *p;
            if (letter == '\0' || std::strchr("diufFeEgGaAsc", letter) == nullptr)
                throw std::logic_error(std::string("TextTable::Print: a conversion it does not take in ") +
                                       format);
            ++p;
            const std::string spec(begin, p);
            std::string converted;
            bool number = true;
            switch (letter) {
                case 'd':
                case 'i':
                    converted = isLong ? FormatText(spec.c_str(), va_arg(args, long))
                                       : FormatText(spec.c_str(), va_arg(args, int));
                    break;
                case 'u':
                    converted = isLong ? FormatText(spec.c_str(), va_arg(args, unsigned long))
                                       : FormatText(spec.c_str(), va_arg(args, unsigned));
                    break;
                case 's':
                    number = false;
                    converted = FormatText(spec.c_str(), va_arg(args, const char*));
                    break;
                case 'c':
                    number = false;
                    converted = FormatText(spec.c_str(), va_arg(args, int));
                    break;
                default:
                    converted = FormatText(spec.c_str(), va_arg(args, double));
                    break;
            }
            if (number && width > 0 && !leftAligned && !zeroPadded) {
                Text(text);
                text.clear();
                Cell(width, Trimmed(converted));
            } else {
                text += converted;
            }
        }
        Text(text);
    } catch (...) {
        va_end(args);
        throw;
    }
    va_end(args);
}

std::string TextTable::Widened(const Line& line, const Layout& layout) const {
    const std::vector<std::vector<int>> places = Places(line.pieces, m_tabStop);

    // The line's word groups (words one blank apart) and cells, in order.
    std::vector<Item> items;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const Piece& piece = line.pieces[i];
        if (piece.column >= 0) {
            Item cell;
            cell.piece = i;
            cell.cell = true;
            cell.from = cell.to = piece.column;
            items.push_back(cell);
            continue;
        }
        const std::string& text = piece.text;
        std::size_t at = 0;
        while (at < text.size()) {
            if (IsBlank(text[at])) {
                ++at;
                continue;
            }
            // A group runs on over single blanks; its last word starts after
            // the last of them.
            Item group;
            group.piece = i;
            group.begin = at;
            std::size_t lastWord = at;
            for (;;) {
                while (at < text.size() && !IsBlank(text[at])) ++at;
                if (at + 1 < text.size() && text[at] == ' ' && !IsBlank(text[at + 1])) {
                    lastWord = ++at;
                    continue;
                }
                break;
            }
            group.end = at;
            const std::vector<int>& place = places[i];
            group.to = layout.ColumnOf(place[lastWord], place[group.end - 1]);
            group.from = group.to;
            const char first = text[group.begin], final = text[group.end - 1];
            if (IsFill(first)) {
                while (group.begin + group.lead < group.end && text[group.begin + group.lead] == first)
                    ++group.lead;
            }
            if (IsFill(final)) {
                while (group.trail < group.end - group.begin && text[group.end - 1 - group.trail] == final)
                    ++group.trail;
            }
            if (group.lead > 0 || group.trail > 0)
                group.from = std::min(layout.FirstEndingFrom(place[group.begin]), group.to);
            items.push_back(group);
        }
    }

    // Where each widened column's places go in this line.
    for (int c = 0; c < layout.Columns(); ++c) {
        const int d = layout.extra[c];
        if (d == 0) continue;
        auto own = std::find_if(items.begin(), items.end(),
                                [c](const Item& item) { return item.cell && item.from == c; });
        if (own != items.end()) {
            own->blanks += d;
            continue;
        }
        auto spanning = std::find_if(items.begin(), items.end(), [c](const Item& item) {
            return !item.cell && (item.lead > 0 || item.trail > 0) && item.from < item.to && item.from <= c &&
                   c <= item.to;
        });
        if (spanning != items.end()) {
            spanning->fill += d;
            continue;
        }
        auto after =
            std::find_if(items.begin(), items.end(), [c](const Item& item) { return item.from >= c; });
        if (after != items.end()) after->blanks += d;
    }

    // The line with the places put in: at each byte of a text piece, the
    // fill that ends a group there, the blanks before a group that begins
    // there and the fill that starts it.
    std::vector<std::vector<std::string>> endFill(line.pieces.size()), blanks(line.pieces.size()),
        startFill(line.pieces.size());
    std::vector<int> cellBlanks(line.pieces.size(), 0);
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const std::size_t size = line.pieces[i].text.size() + 1;
        endFill[i].resize(size);
        blanks[i].resize(size);
        startFill[i].resize(size);
    }
    for (const Item& item : items) {
        if (item.cell) {
            cellBlanks[item.piece] = item.blanks;
            continue;
        }
        const std::string& text = line.pieces[item.piece].text;
        blanks[item.piece][item.begin].append(static_cast<std::size_t>(item.blanks), ' ');
        if (item.fill == 0) continue;
        // A rule takes all of it; a caption shares it between its two runs.
        int atStart = 0;
        if (item.lead == item.end - item.begin || item.trail == 0)
            atStart = item.fill;
        else if (item.lead > 0)
            atStart = item.fill / 2;
        startFill[item.piece][item.begin].append(static_cast<std::size_t>(atStart), text[item.begin]);
        endFill[item.piece][item.end].append(static_cast<std::size_t>(item.fill - atStart),
                                             text[item.end - 1]);
    }
    std::string out;
    for (std::size_t i = 0; i < line.pieces.size(); ++i) {
        const Piece& piece = line.pieces[i];
        if (piece.column >= 0) {
            out += RightAligned(piece.text, piece.width + cellBlanks[i]);
            continue;
        }
        for (std::size_t at = 0; at <= piece.text.size(); ++at) {
            out += endFill[i][at];
            out += blanks[i][at];
            out += startFill[i][at];
            if (at < piece.text.size()) out += piece.text[at];
        }
    }
    return out;
}

std::string TextTable::Result() const {
    // The columns as written.
    Layout layout;
    for (const Line& line : m_lines) {
        int place = 0;
        for (const Piece& piece : line.pieces) {
            if (piece.column < 0) {
                place = PlaceAfter(piece.text, place, m_tabStop);
                continue;
            }
            if (piece.column >= layout.Columns()) {
                layout.first.resize(static_cast<std::size_t>(piece.column) + 1, -1);
                layout.last.resize(static_cast<std::size_t>(piece.column) + 1, -1);
            }
            if (layout.first[piece.column] < 0) {
                layout.first[piece.column] = place;
                layout.last[piece.column] = place + piece.width - 1;
            }
            place += piece.width;
        }
    }
    for (int c = 0; c < layout.Columns(); ++c) {
        if (layout.first[c] < 0) continue;
        layout.labelEnd = layout.first[c] - 1;
        break;
    }

    // The places each column lacks: a number may fill its cell when a blank
    // stands before the cell, else it leaves the cell's first place blank.
    layout.extra.assign(layout.first.size(), 0);
    bool widens = false;
    for (const Line& line : m_lines) {
        for (std::size_t i = 0; i < line.pieces.size(); ++i) {
            const Piece& piece = line.pieces[i];
            if (piece.column < 0) continue;
            const bool blankBefore =
                i == 0 || (line.pieces[i - 1].column < 0 && IsBlank(line.pieces[i - 1].text.back()));
            const int room = blankBefore ? piece.width : piece.width - 1;
            const int lacks = static_cast<int>(piece.text.size()) - room;
            if (lacks > layout.extra[piece.column]) {
                layout.extra[piece.column] = lacks;
                widens = true;
            }
        }
    }

    std::string out;
    for (const Line& line : m_lines) {
        if (widens && !line.fixed) {
            out += Widened(line, layout);
        } else {
            for (const Piece& piece : line.pieces)
                out += piece.column < 0 ? piece.text : RightAligned(piece.text, piece.width);
        }
        if (line.ended) out += '\n';
    }
    return out;
}
