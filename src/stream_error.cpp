/*
 * Writes a failure as one line on standard error, and asks stdio's own error flag whether standard
 * input broke.
 */
#include "stream_error.h"

#include <cstdio>
#include <cstring>
#include <iostream>

int reportStreamError(const char* program, const char* what, int error) {
    std::cerr << program << ": " << what;
    if (error != 0) {
        std::cerr << ": " << std::strerror(error);
    }
    std::cerr << std::endl;
    return 1;
}

bool standardInputFailed() {
    return std::ferror(stdin) != 0;
}
