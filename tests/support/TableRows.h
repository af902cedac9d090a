#pragma once

#include <sstream>
#include <string>
#include <vector>

// Reads "| a | b |" rows kept in a test as data, for checking tables cell by cell.
inline std::vector<std::string> Cells(const std::string& row)
{
    std::vector<std::string> cells;
    std::stringstream stream(row);
    std::string cell;
    std::getline(stream, cell, '|');
    while (std::getline(stream, cell, '|'))
    {
        const size_t first = cell.find_first_not_of(' ');
        const size_t last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

inline std::vector<std::vector<std::string>> Rows(const char* text)
{
    std::vector<std::vector<std::string>> rows;
    std::stringstream stream(text);
    std::string line;
    while (std::getline(stream, line))
        if (!line.empty())
            rows.push_back(Cells(line));
    return rows;
}
