#pragma once
#include <string>

class TieOut;
struct StatementNode;

// Yen with thousands separators and a leading minus sign: -1,234,567.
std::string FormatYen(__int128 value);

// The short printed report of a tie-out: the company and fiscal year, one line per check with
// its status, and a closing line that names every check that differs or lacks a figure.
std::string FormatTieOutReport(const std::string& fileName, const StatementNode& report, const TieOut& tieOut);
