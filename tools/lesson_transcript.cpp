// Prints the transcripts of the lessons keyed by the script on standard input,
// one lesson a line, for comparing this build of the core with another. All
// lessons go through one run: under Wine each start of a program is slow and
// a chance for the start itself to fail.
#include "lesson/key_script.h"
#include "lesson/transcript.h"

#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <string>

int main()
{
#ifdef _WIN32
    // The same bytes as on every other system: no "\r" added to each line.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::string out;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \r") == std::string::npos)
            continue;
        const auto parsed = quarvelle::parseKeyScript(line);
        if (!parsed) {
            std::fprintf(stderr, "lesson_transcript: the script holds a character that is no key\n");
            return 2;
        }
        out += quarvelle::lessonTranscript(*parsed);
    }
    std::cout << out;
    return 0;
}
