#pragma once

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
    void cell(bool closing);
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

    void spaceInCell();
};

}  // namespace clipmara
