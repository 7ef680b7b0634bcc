/*
 * Yields text one line at a time, either from a stream (in_) or from in-memory text (text_, with
 * cursor at_). A length limit either splits long lines into pieces or truncates them. Both next
 * overloads route to readStream or readText, and a trailing carriage return is removed so CRLF
 * input reads like LF.
 */
#include "config/LineReader.h"

#include <algorithm>

namespace {

void dropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

void dropCarriageReturn(std::string_view& line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
}

}  // namespace

bool LineReader::next(std::string& line) {
    // The stream path reports whether any character was consumed; the text path copies the view.
    if (in_ != nullptr) return readStream(line);
    std::string_view view;
    if (!readText(view)) {
        line.clear();
        return false;
    }
    line.assign(view);
    return true;
}

bool LineReader::next(std::string_view& line) {
    if (in_ == nullptr) return readText(line);
    // The view points into buffer_ and stays valid only until the next read.
    const bool any = readStream(buffer_);
    line = buffer_;
    return any;
}

bool LineReader::readStream(std::string& line) {
    line.clear();
    std::streambuf* buffer = in_->rdbuf();
    if (buffer == nullptr) return false;
    const bool split = limit_.longLines == LongLines::Split;
    bool any = false;
    // A split line leaves its line feed unread once the piece is full, as
    // fgets does: a line of exactly the limit is followed by an empty one.
    while (!(split && line.size() >= limit_.length)) {
        // This reads character by character, marking eof on the stream when input ends. A lone
        // line feed still counts as a line, which is returned empty.
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in_->setstate(std::ios::eofbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        // In truncate mode the loop keeps consuming to the line feed and drops characters past the
        // limit. With limit 4, "abcdef\n" gives "abcd"; split mode gives "abcd", then "ef".
        if (line.size() < limit_.length) line.push_back(static_cast<char>(c));
    }
    dropCarriageReturn(line);
    return any;
}

bool LineReader::readText(std::string_view& line) {
    if (at_ >= text_.size()) {
        line = {};
        return false;
    }
    const std::string_view rest = text_.substr(at_);
    if (limit_.longLines == LongLines::Split) {
        // With limit 4 and "abcdef\nxy", split mode gives "abcd", then "ef" (the feed is found
        // inside "ef\nx"), then "xy". "abcd\n" gives "abcd", then an empty line, matching the
        // stream path.
        const size_t piece = std::min(limit_.length, rest.size());
        const size_t feed = rest.substr(0, piece).find('\n');
        line = rest.substr(0, feed == std::string_view::npos ? piece : feed);
        at_ += feed == std::string_view::npos ? piece : feed + 1;
    } else {
        const size_t feed = rest.find('\n');
        const std::string_view whole = rest.substr(0, feed);
        line = whole.substr(0, limit_.length);
        // Text that does not end in a line feed still yields its last line, and a final feed adds
        // no empty line.
        at_ += feed == std::string_view::npos ? rest.size() : feed + 1;
    }
    dropCarriageReturn(line);
    return true;
}
