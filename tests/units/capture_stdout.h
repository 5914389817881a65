// Collects what the code under test writes to std::cout while it lives.
#ifndef DIRECTED_CYCLES_CAPTURE_STDOUT_H
#define DIRECTED_CYCLES_CAPTURE_STDOUT_H

#include <iostream>
#include <sstream>
#include <string>

class CaptureStdout {
public:
    CaptureStdout() : saved(std::cout.rdbuf(text.rdbuf())) {}
    ~CaptureStdout() { std::cout.rdbuf(saved); }
    CaptureStdout(const CaptureStdout&) = delete;
    CaptureStdout& operator=(const CaptureStdout&) = delete;

    // What was written since the last call.
    std::string take() {
        std::string s = text.str();
        text.str("");
        return s;
    }

private:
    std::ostringstream text;
    std::streambuf* saved;
};

#endif
