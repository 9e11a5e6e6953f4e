#pragma once
// `lawnheroes check-data [DIR]`: checks the five data tables in DIR (default "assets/data").
// `lawnheroes data-readme [FILE]`: writes the column tables of the data README (default
// "assets/data/README.md") from the column descriptions in src/game/data.

#include <string>

/// Prints every problem (file:line: ...) and a one-line summary to stdout; returns 0 when no
/// error was found (notices do not count), 1 otherwise.
int RunCheckData(const std::string& dir);

/// Rewrites the column tables of `file`; returns 1 when the file cannot be read or written or
/// lacks the place of a table, 0 otherwise.
int RunDataReadme(const std::string& file);
