#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fw {

// A shell command line run by /bin/sh -c.
// Mode 0 waits for the command. Mode 2 (interactive) runs it as an asynchronous child in its own
// session and process group with a terminal of its own as its controlling terminal and input;
// stdout, stderr and what is written to /dev/tty are merged and delivered as a terminal delivers
// them, line feeds as CR LF: DataAvailable as output arrives, Completed once after the last output.
class Shell {
public:
    Shell();
    virtual ~Shell(); // closes the shell: no process of its group is left running
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    int Mode = 0;

    void Execute(const std::string& command);
    std::string Result() const; // all output so far
    std::string ReadAll();      // the output not read yet
    // The output from a byte offset on, and its whole length: for readers that follow the
    // output as it grows without copying all of it each time.
    std::string ResultFrom(std::size_t offset) const;
    std::size_t ResultLength() const;
    int ErrorCode() const; // exit status; 128 + signal when killed; -1 before an end
    bool IsRunning() const;
    // Ends the whole process group; afterwards the shell raises nothing more. What the command
    // wrote before it ended is in Result and ReadAll.
    void Close();

    std::function<void()> DataAvailable;
    std::function<void()> Completed;

protected:
    virtual void Event_DataAvailable();
    virtual void Event_Completed();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Runs a program from an argument list, without a shell, and waits for it.
// Returns the exit status (128 + signal when killed, -1 when it could not start).
int RunProgram(const std::vector<std::string>& arguments, std::string* output = nullptr);

namespace internal {
// Asks the process group of every run under way to end, without waiting: for an exit that
// destroys no shell (the toolkit ends the program when its X server goes away).
void EndAllShellGroups();
} // namespace internal

} // namespace fw
