#include "text/markdown/TableBuffer.h"

#include <algorithm>

namespace clipmara {

void TableBuffer::appendLoose(std::string_view text)
{
    std::string& out = loose;
    for (char c : text)
        out.push_back(c == '\n' || c == '\r' ? ' ' : c);
    out.push_back(' ');
}

void TableBuffer::spaceInCell()
{
    if (inCell())
        rows.back().back().push_back(' ');
}

void TableBuffer::openWithoutTable()
{
    *this = TableBuffer();
    depth = 1;
}

void TableBuffer::openTable()
{
    if (depth == 0) {
        openWithoutTable();
        return;
    }
    ++depth;
    spaceInCell();
}

bool TableBuffer::closeTable()
{
    if (depth == 0)
        return false;
    if (--depth == 0)
        return true;
    spaceInCell();
    return false;
}

void TableBuffer::otherBlock()
{
    spaceInCell();
}

// Empty places are bounded by the cells the table has, so that spans cannot make a small input
// write a huge table; past that, spans are ignored.
bool TableBuffer::mayLeaveEmpty()
{
    if (emptyCount < 4 * cellCount + 32)
        return true;
    covered.clear();
    spanRight = 0;
    return false;
}

void TableBuffer::leaveEmpty(std::size_t count)
{
    for (; count > 0 && mayLeaveEmpty(); --count) {
        rows.back().emplace_back();
        ++emptyCount;
    }
}

// The places of the current row that cells above still cover.
void TableBuffer::skipCovered()
{
    leaveEmpty(spanRight);
    spanRight = 0;
    while (rows.back().size() < covered.size() && covered[rows.back().size()] > 0 && mayLeaveEmpty()) {
        --covered[rows.back().size()];
        rows.back().emplace_back();
        ++emptyCount;
    }
}

// The covered places after the last cell need not be written: a shorter row reads the same.
void TableBuffer::endRow()
{
    if (!rowOpen || rows.empty())
        return;
    leaveEmpty(spanRight);
    spanRight = 0;
    for (std::size_t column = rows.back().size(); column < covered.size(); ++column)
        covered[column] -= covered[column] > 0 ? 1 : 0;
    rowOpen = false;
}

void TableBuffer::row(bool closing)
{
    if (depth > 1) {
        spaceInCell();
        return;
    }
    endRow();
    if (!closing)
        rows.emplace_back();
    rowOpen = !closing;
    cellOpen = false;
}

void TableBuffer::cell(bool closing, std::size_t columns, std::size_t rowsDown)
{
    if (depth > 1) {
        spaceInCell();
        return;
    }
    if (closing) {
        if (cellOpen)
            leaveEmpty(spanRight);
        spanRight = 0;
        cellOpen = false;
        return;
    }
    if (!rowOpen || rows.empty()) {
        rows.emplace_back();
        rowOpen = true;
    }
    skipCovered();
    rows.back().emplace_back();
    ++cellCount;
    cellOpen = true;
    const std::size_t column = rows.back().size() - 1;
    spanRight = columns > 1 ? columns - 1 : 0;
    if (rowsDown > 1 && mayLeaveEmpty()) {
        const std::size_t end = column + std::min(columns, 4 * cellCount + 32);
        if (covered.size() < end)
            covered.resize(end, 0);
        std::fill(covered.begin() + static_cast<std::ptrdiff_t>(column),
            covered.begin() + static_cast<std::ptrdiff_t>(end), rowsDown - 1);
    }
}

// A pipe table: the first row is the header, as wide as the widest row; shorter rows read as if
// filled with empty cells.
TableBuffer::Written TableBuffer::take()
{
    endRow();
    TableBuffer done = std::move(*this);
    *this = TableBuffer();
    std::erase_if(done.rows, [](const auto& row) { return row.empty(); });
    Written written{std::move(done.loose), {}};
    std::size_t columns = 0;
    for (const auto& row : done.rows)
        columns = std::max(columns, row.size());
    for (std::size_t r = 0; r < done.rows.size(); ++r) {
        std::string line = "|";
        for (std::size_t c = 0; c < (r == 0 ? columns : done.rows[r].size()); ++c) {
            line.push_back(' ');
            if (c < done.rows[r].size())
                line.append(done.rows[r][c]);
            line.append(" |");
        }
        written.lines.push_back(std::move(line));
        if (r == 0) {
            std::string delimiter = "|";
            for (std::size_t c = 0; c < columns; ++c)
                delimiter.append(" --- |");
            written.lines.push_back(std::move(delimiter));
        }
    }
    return written;
}

}  // namespace clipmara
