// The floor a session's output sets: writes a file to standard output one
// line per write call, the way a program that flushes every line end must.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: line_writer FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        if (write(1, text.data() + start, end - start) != static_cast<ssize_t>(end - start)) {
            std::perror("line_writer: write");
            return 1;
        }
        start = end;
    }
    return 0;
}
