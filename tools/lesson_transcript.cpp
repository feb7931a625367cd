// Prints the transcript of the lesson keyed by the script on standard input,
// for comparing this build of the core with another.
#include "lesson/key_script.h"
#include "lesson/transcript.h"

#include <cstdio>
#include <iostream>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif
#include <iterator>
#include <string>

int main()
{
#ifdef _WIN32
    // The same bytes as on every other system: no "\r" added to each line.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const std::string script{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::string keys;
    for (char c : script)
        if (c != '\n' && c != '\r')
            keys += c;
    const auto parsed = quarvelle::parseKeyScript(keys);
    if (!parsed) {
        std::fprintf(stderr, "lesson_transcript: the script holds a character that is no key\n");
        return 2;
    }
    std::cout << quarvelle::lessonTranscript(*parsed);
    return 0;
}
