// Sends an event to the running Quillonbarrow and prints its reply: on a terminal one line for
// each carriage return of it, elsewhere its bytes as they are.

#include "framework/AppleEventClient.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Exit statuses: 0 the program did what was asked, 1 the program cannot be reached, 2 a bad
// command line, 3 an event the program does not handle, 4 an event the program refused (its reply
// says why).
constexpr int kUnreachable = 1;
constexpr int kUsage = 2;
constexpr int kNotHandled = 3;
constexpr int kRefused = 4;

// A terminal shows a carriage return as a return to the start of the line, so that a list of
// names ended by carriage returns would show only its last: there each ends a line instead.
std::string ForTerminal(std::string reply) {
    for (char& c : reply)
        c = c == '\r' ? '\n' : c;
    if (!reply.empty() && reply.back() != '\n')
        reply += '\n';
    return reply;
}

int Usage(std::ostream& out, int status) {
    out << "Usage: quillonbarrow-send [--class CLASS] [--] EVENT-ID [PARAMETER]\n"
           "Sends an event to the running Quillonbarrow and prints its reply.\n"
           "The class is \"misc\" unless given. Events: sync NAME (synchronise the favourite\n"
           "NAME), sitd (synchronise the start-up favourite), save (list the program's folder).\n"
           "Exit status: 0 done, 1 Quillonbarrow cannot be reached, 2 a bad command line,\n"
           "3 an event Quillonbarrow does not handle, 4 refused (the reply says why).\n";
    return status;
}

} // namespace

int main(int argc, char** argv) {
    std::string eventClass = "misc";
    std::vector<std::string> words;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (!options || word.empty() || word[0] != '-') {
            words.push_back(word);
        } else if (word == "--") {
            options = false;
        } else if (word == "--help" || word == "-h") {
            return Usage(std::cout, 0);
        } else if (word == "--class" && i + 1 < argc) {
            eventClass = argv[++i];
        } else if (word.rfind("--class=", 0) == 0) {
            eventClass = word.substr(8);
        } else {
            return Usage(std::cerr, kUsage);
        }
    }
    if (words.empty() || words.size() > 2)
        return Usage(std::cerr, kUsage);

    std::string reply;
    std::string error;
    const fw::AppleEventOutcome outcome =
        fw::SendAppleEvent(eventClass, words[0], words.size() > 1 ? words[1] : "", reply, error);
    switch (outcome) {
    case fw::AppleEventOutcome::Replied:
    case fw::AppleEventOutcome::Refused:
        // Scripts get the reply's bytes exactly.
        std::cout << (isatty(STDOUT_FILENO) ? ForTerminal(reply) : reply) << std::flush;
        return outcome == fw::AppleEventOutcome::Replied ? 0 : kRefused;
    case fw::AppleEventOutcome::NotHandled:
        std::cerr << "quillonbarrow-send: " << eventClass << " " << words[0] << ": " << error
                  << '\n';
        return kNotHandled;
    case fw::AppleEventOutcome::Failed:
        break;
    }
    std::cerr << "quillonbarrow-send: " << error << '\n';
    return kUnreachable;
}
