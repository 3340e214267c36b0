// Where the batch modes write their text: UTF-8 in, and out either the bytes
// of the output's encoding into a file or pipe (FileSink), or characters into
// a console (the platform layer's console sink on Windows). A byte order mark
// written as the character U+FEFF becomes the mark of the output's encoding.
// Output is collected and written in large pieces; Flush() writes the rest.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "text_encoding.h"

namespace tavlora::cli {

class TextSink {
public:
    virtual ~TextSink() = default;
    // False once a write has failed; Error() then holds its errno.
    virtual bool Write(std::string_view utf8) = 0;
    virtual bool Flush() = 0;
    virtual int Error() const = 0;
};

class FileSink : public TextSink {
public:
    FileSink(std::FILE* stream, Encoding encoding) : stream_(stream), encoding_(encoding) {}
    bool Write(std::string_view utf8) override;
    bool Flush() override;
    int Error() const override { return error_; }

private:
    bool WriteOut();

    std::FILE* stream_;
    Encoding encoding_;
    std::string pending_;  // encoded bytes not yet handed to the stream
    int error_ = 0;
};

}  // namespace tavlora::cli
