#include "config/LineReader.h"

bool LineReader::next(std::string& line) {
    line.clear();
    bool any = false;
    int c;
    while (line.size() < kMaxPiece && (c = in_.get()) != std::char_traits<char>::eof()) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}
