// A stream buffer put in front of another, for a stream whose failure is
// reported with its reason: it passes every byte and every flush on, and
// keeps the errno of the first that failed. Output is buffered, so a write
// can fail long after the line it carried, and by the time the program sees
// its stream failed, other calls (opening a file that is not there) may have
// changed errno. It holds no bytes of its own; each call costs one more
// virtual call.
#ifndef DIRECTED_CYCLES_ERRNO_KEEPING_BUFFER_H
#define DIRECTED_CYCLES_ERRNO_KEEPING_BUFFER_H

#include <ostream>
#include <streambuf>

class ErrnoKeepingBuffer : public std::streambuf {
public:
    // Puts itself in front of stream's buffer, until it is destroyed.
    explicit ErrnoKeepingBuffer(std::ostream& _stream);
    ~ErrnoKeepingBuffer() override;

    ErrnoKeepingBuffer(const ErrnoKeepingBuffer&) = delete;
    ErrnoKeepingBuffer& operator=(const ErrnoKeepingBuffer&) = delete;

    // errno as the first failed write or flush left it; 0 while none failed.
    int error() const { return firstError; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void failed();

    std::ostream& stream;
    std::streambuf* target;
    int firstError;
};

#endif
