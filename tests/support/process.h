// Runs a program of ours as a child process with a given standard input and
// captures its standard output, standard error and exit status.
#ifndef LOMA_TESTS_SUPPORT_PROCESS_H
#define LOMA_TESTS_SUPPORT_PROCESS_H

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct process_result {
    int status = -1;     // exit status, or -1 when the program could not be run
    std::string output;  // standard output, line ends as the program wrote them
    std::string error;   // standard error
};

// Runs `program` with `arguments` (none by default) in `directory`, feeding
// it `input`. An argument must not hold a double quote (Windows quoting).
process_result run_program(const std::filesystem::path& program, const std::filesystem::path& directory,
                           const std::string& input, const std::vector<std::string>& arguments = {});

// The whole of a file, or "" when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// Text with every CR LF turned into LF: a Windows program writes its text
// output with CR LF line ends.
std::string unix_line_ends(const std::string& text);

}  // namespace testing_support

#endif  // LOMA_TESTS_SUPPORT_PROCESS_H
