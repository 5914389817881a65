/*
 * With no put area set, single characters arrive in overflow, blocks in xsputn and flushes in
 * sync; each forwards to the old buffer and calls failed at once, before errno can change.
 */
#include "errno_keeping_buffer.h"

#include <cerrno>

ErrnoKeepingBuffer::ErrnoKeepingBuffer(std::ostream& _stream)
    : stream(_stream), target(_stream.rdbuf()), firstError(0) {
    stream.rdbuf(this);
}

// Whatever was written went straight on, so there is nothing left to flush.
ErrnoKeepingBuffer::~ErrnoKeepingBuffer() {
    // Swapping the buffer clears the stream's error state, so it is saved here and set again
    // afterwards.
    const std::ios::iostate state = stream.rdstate();
    stream.rdbuf(target);
    stream.setstate(state);
}

ErrnoKeepingBuffer::int_type ErrnoKeepingBuffer::overflow(int_type c) {
    // An eof argument carries no character and only asks for a flush.
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    }
    const int_type put = target->sputc(traits_type::to_char_type(c));
    if (traits_type::eq_int_type(put, traits_type::eof())) {
        failed();
    }
    return put;
}

std::streamsize ErrnoKeepingBuffer::xsputn(const char* s, std::streamsize n) {
    const std::streamsize written = target->sputn(s, n);
    // A short count, say 3 of 10, counts as failure.
    if (written != n) {
        failed();
    }
    return written;
}

int ErrnoKeepingBuffer::sync() {
    const int result = target->pubsync();
    if (result != 0) {
        failed();
    }
    return result;
}

void ErrnoKeepingBuffer::failed() {
    if (firstError == 0) {
        firstError = errno;
    }
}
