// TextTable: the text of one table of a report file, held until the table
// is complete, so that a number wider than its column widens that column
// for the whole table instead of running into the number before it.
//
// A table is written as its text: titles and notes (`Fixed`), headings and
// rules (`Text`), and rows whose numbers are cells (`Print`, `Cell`). A
// cell belongs to a column: the cells of a line are columns 0, 1, 2 ... in
// the order they are written (`SkipTo` leaves columns out). A number may
// take every place of its cell's width when a blank stands before the cell;
// a cell that follows a number directly (as in "%7.2f%7.2f") keeps its first
// place blank. When every number fits, `Result` is the text exactly as
// written. Otherwise each column whose numbers need more places widens by
// the places its widest number lacks, in every line of the table:
//   - a line with a cell of that column pads the cell on its left;
//   - in a heading or rule, or a row without that column, the text moves
//     with the column: a heading word belongs to the column whose field
//     holds it or, failing that, whose right end is nearest the word's end
//     (headings stand right-aligned over their columns; words that follow
//     one another with single blanks stay together), and blanks are put
//     before the first word or cell at or right of the widened column;
//   - a rule, or a caption between runs of dashes ("--- Feeds sold ---")
//     over several columns, grows by its fill characters instead, so that
//     it still spans the columns under it.
// Fixed lines are never changed. Places are counted in characters, a tab
// counting as one; a table whose rows begin with blanks where its headings
// begin with a tab gives the tab stop it was laid out for.
//
// Called by: CStatTable, the summary, optional and parameter file writers.
// Calls: report_format (the C runtime's printf).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TextTable {
public:
    // `tabStop` is the number of places to the next tab position (1: a tab
    // is one place).
    explicit TextTable(int tabStop = 1);

    // Text that widening never changes (titles, section names, notes). A
    // line that holds any fixed text is fixed.
    void Fixed(std::string_view text);

    // Heading, rule or row text written as it stands.
    void Text(std::string_view text);

    // Text formatted as printf formats it. Every number conversion (d, i, u,
    // f, e, g, a) with a width and without the '-' or '0' flag is a cell of
    // the line's next column; everything else is text.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A cell of the line's next column: `number` right-aligned in `width`
    // places (more when the column widens).
    void Cell(int width, std::string_view number);

    // The next cell of the current line is of column `column`.
    void SkipTo(int column);

    // The whole table, its columns widened where a number needs it.
    std::string Result() const;

private:
    struct Piece {
        std::string text;
        int column = -1;  // -1: text; otherwise the cell's column
        int width = 0;    // the cell's width
    };
    struct Line {
        std::vector<Piece> pieces;
        bool fixed = false;
        bool ended = false;  // closed by a line end
        int nextColumn = 0;
    };

    struct Layout;

    Line& Current();
    void Append(std::string_view text, bool fixed);
    std::string Widened(const Line& line, const Layout& layout) const;

    int m_tabStop;
    std::vector<Line> m_lines;
};
