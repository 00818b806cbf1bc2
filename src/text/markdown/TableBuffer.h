#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace clipmara {

// The outermost table, buffered row by row until it ends and then written as a pipe table; a
// table inside a cell is flattened into the cell.
class TableBuffer {
public:
    bool isOpen() const { return depth > 0; }
    bool inCell() const { return depth > 0 && cellOpen; }
    bool inHeaderRow() const { return rows.size() == 1; }
    // Where inline text goes inside the table: the open cell, or the text outside the cells.
    std::string& sink() { return cellOpen ? rows.back().back() : loose; }
    // Text outside the cells, such as a caption, on one line.
    void appendLoose(std::string_view text);

    // Rows or cells without their table, as spreadsheets mark a fragment inside the table.
    void openWithoutTable();
    void openTable();
    // Whether the outermost table ended.
    bool closeTable();
    void row(bool closing);
    // A cell that spans columns to its right and rows below leaves those places empty, so that
    // every other cell stays in its column.
    void cell(bool closing, std::size_t columns = 1, std::size_t rows = 1);
    // Any other block inside the table: a space inside the cell.
    void otherBlock();

    struct Written {
        std::string loose;
        std::vector<std::string> lines;  // the header row, the delimiter row, the other rows
    };
    // The table as written, the buffer emptied.
    Written take();

private:
    std::vector<std::vector<std::string>> rows;
    bool rowOpen = false;
    bool cellOpen = false;
    std::string loose;
    int depth = 0;
    // Spans: the rows each column is still covered for by a cell above, the columns the open
    // cell covers to its right, and the count of cells written and left empty for spans.
    std::vector<std::size_t> covered;
    std::size_t spanRight = 0;
    std::size_t cellCount = 0;
    std::size_t emptyCount = 0;

    void spaceInCell();
    bool mayLeaveEmpty();
    void leaveEmpty(std::size_t count);
    void skipCovered();
    void endRow();
};

}  // namespace clipmara
