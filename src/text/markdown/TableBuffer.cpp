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

void TableBuffer::otherBlock() { spaceInCell(); }

void TableBuffer::row(bool closing)
{
    if (depth > 1) {
        spaceInCell();
        return;
    }
    if (!closing)
        rows.emplace_back();
    rowOpen = !closing;
    cellOpen = false;
}

void TableBuffer::cell(bool closing)
{
    if (depth > 1) {
        spaceInCell();
        return;
    }
    if (closing) {
        cellOpen = false;
        return;
    }
    if (!rowOpen || rows.empty()) {
        rows.emplace_back();
        rowOpen = true;
    }
    rows.back().emplace_back();
    cellOpen = true;
}

// A pipe table: the first row is the header, every row as wide as the widest.
TableBuffer::Written TableBuffer::take()
{
    TableBuffer done = std::move(*this);
    *this = TableBuffer();
    std::erase_if(done.rows, [](const auto& row) { return row.empty(); });
    Written written{std::move(done.loose), {}};
    std::size_t columns = 0;
    for (const auto& row : done.rows)
        columns = std::max(columns, row.size());
    for (std::size_t r = 0; r < done.rows.size(); ++r) {
        std::string line = "|";
        for (std::size_t c = 0; c < columns; ++c) {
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
