#pragma once
// `lawnheroes check-data [DIR]`: checks the five data tables in DIR (default "assets/data").

#include <string>

/// Prints every problem (file:line: ...) and a one-line summary to stdout; returns 0 when no
/// error was found (notices do not count), 1 otherwise.
int RunCheckData(const std::string& dir);
