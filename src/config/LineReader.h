#pragma once
// Reads text data files the way every reader of the game does: lines of at
// most 254 characters (a longer line arrives in pieces, each treated as a
// line of its own), with the line feed and a Windows carriage return removed.
#include <istream>
#include <string>

class LineReader {
public:
    static constexpr size_t kMaxPiece = 254;

    explicit LineReader(std::istream& in) : in_(in) {}

    // False at the end of the stream.
    bool next(std::string& line);

private:
    std::istream& in_;
};
