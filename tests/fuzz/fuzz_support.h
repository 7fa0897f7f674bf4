// What every fuzz target needs: a private working directory for the table
// files, the split of one input into several files, the check that a failed
// property stops the run, and the test for text that shows a non-number.
#ifndef LOMA_TESTS_FUZZ_FUZZ_SUPPORT_H
#define LOMA_TESTS_FUZZ_FUZZ_SUPPORT_H

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace fuzzing {

// A "coeff.txt" read into `table` in the file's order; false when it could
// not be read whole.
inline bool read_coeff(const char* path, double (&table)[5][8][3])
{
    std::ifstream file(path);
    for (auto& range : table)
        for (auto& term : range)
            for (double& value : term)
                file >> value;
    return file.good() || file.eof();
}

// Parts of an input are separated by this line; the part count says which
// files exist, so that a missing file is fuzzed too.
inline const std::string separator = "\n---\n";

// At most `most` parts: the last one keeps any further separators.
inline std::vector<std::string> split(const std::uint8_t* data, std::size_t size, std::size_t most)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < most) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos)
            break;
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Reads an input front to back; past its end every byte reads as 0.
class reader {
public:
    reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size)
    {
    }

    std::uint8_t byte()
    {
        return at_ < size_ ? data_[at_++] : 0;
    }

    // The next eight bytes as a double: any bit pattern, NaNs included.
    double raw_double()
    {
        std::uint8_t bytes[8];
        for (std::uint8_t& b : bytes)
            b = byte();
        double value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Reads the input front to back as design figures: 16-bit integers and
// doubles that are often the ones that break formulas.
class figures : public fuzzing::reader {
public:
    using reader::reader;

    std::int16_t int16()
    {
        const unsigned low = byte();
        const unsigned high = byte();
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
    }

    // One byte chooses: a value that often breaks formulas or a typical
    // design figure (below 0xC0), or the next eight bytes as a raw double.
    double number()
    {
        static const double chosen[] = {
            0.0,
            -0.0,
            1.0,
            -1.0,
            std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(),
            std::numeric_limits<double>::quiet_NaN(),
            -std::numeric_limits<double>::quiet_NaN(),
            std::numeric_limits<double>::denorm_min(),
            -std::numeric_limits<double>::denorm_min(),
            std::numeric_limits<double>::min(),
            std::numeric_limits<double>::max(),
            -std::numeric_limits<double>::max(),
            std::numeric_limits<double>::epsilon(),
            1e-300,
            1e300,
            1e-30,
            1e30,
            2.5,
            12,
            0.01,
            0.0012,
            0.05,
            7.1e6,
            7e6,
            1.8e6,
            50,
            75,
            100,
            -50,
            10,
            -100,
            1e-8,
            1e-6,
            1e-3,
            0.02,
            0.001,
            0.002,
            1.1,
            1.8,
            2.6,
            3.6,
            3.14159265,
            1.5707963,
            0.0025,
            4 * 2.5,
            0.1,
            4.1,
        };
        constexpr std::size_t count = sizeof chosen / sizeof chosen[0];
        const std::uint8_t choice = byte();
        if (choice < 0xC0)
            return chosen[choice % count];
        return raw_double();
    }
};

// A failed property: libFuzzer saves the input that made it abort.
#define FUZZ_REQUIRE(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);                      \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

// The programs read their tables from the current directory. Each process
// makes a directory of its own for them (parallel jobs must not share one)
// and works in it only while it runs an input: libFuzzer's own paths, which
// may be relative, stay valid.
class scratch_directory {
public:
    static void create(const char* target)
    {
        std::string pattern = std::string("/tmp/loma-fuzz-") + target + "-XXXXXX";
        FUZZ_REQUIRE(mkdtemp(pattern.data()) != nullptr);
        path() = pattern;
        std::atexit(remove);
    }

    scratch_directory() : previous_(open(".", O_RDONLY | O_DIRECTORY))
    {
        FUZZ_REQUIRE(previous_ >= 0);
        FUZZ_REQUIRE(chdir(path().c_str()) == 0);
    }
    ~scratch_directory()
    {
        FUZZ_REQUIRE(fchdir(previous_) == 0);
        close(previous_);
    }
    scratch_directory(const scratch_directory&) = delete;
    scratch_directory& operator=(const scratch_directory&) = delete;

private:
    static std::string& path()
    {
        static std::string created;
        return created;
    }
    static void remove()
    {
        for (const char* name : {"coeff.txt", "nagaoka.txt", "input.txt"})
            (void)unlink((path() + "/" + name).c_str());
        (void)rmdir(path().c_str());
    }

    int previous_;
};

inline void write_file(const char* name, const std::string& bytes)
{
    std::FILE* file = std::fopen(name, "wb");
    FUZZ_REQUIRE(file != nullptr);
    FUZZ_REQUIRE(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    FUZZ_REQUIRE(std::fclose(file) == 0);
}

inline void remove_file(const char* name)
{
    (void)unlink(name);
}

// Whether `text` shows a number that is not finite as printf writes one:
// "nan", "-nan", "inf", "-inf", "infinity", in any case, as a word of its
// own (so that "finite" or "resonance" do not count).
inline bool shows_non_number(const std::string& text)
{
    auto lower = [&](std::size_t at) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
    };
    auto letter = [&](std::size_t at) {
        return std::isalpha(static_cast<unsigned char>(text[at])) != 0;
    };
    for (std::size_t at = 0; at + 3 <= text.size(); at++) {
        const std::string word{lower(at), lower(at + 1), lower(at + 2)};
        if (word != "nan" && word != "inf")
            continue;
        if (at > 0 && letter(at - 1))
            continue;
        std::size_t end = at + 3;
        if (word == "inf" && text.size() >= at + 8) {
            std::string rest;
            for (std::size_t k = at; k < at + 8; k++)
                rest += lower(k);
            if (rest == "infinity")
                end = at + 8;
        }
        if (end < text.size() && letter(end))
            continue;
        return true;
    }
    return false;
}

// Stops the run, showing the text, when it shows a non-number.
inline void require_plain(const std::string& text)
{
    if (shows_non_number(text)) {
        std::fprintf(stderr, "text shows a non-number:\n%s\n", text.c_str());
        std::abort();
    }
}

// Everything written to a memory stream, once it is closed.
class captured_stream {
public:
    captured_stream() : file_(open_memstream(&buffer_, &size_))
    {
        FUZZ_REQUIRE(file_ != nullptr);
    }
    ~captured_stream()
    {
        if (file_ != nullptr)
            std::fclose(file_);
        std::free(buffer_);
    }
    captured_stream(const captured_stream&) = delete;
    captured_stream& operator=(const captured_stream&) = delete;

    std::FILE* file() const
    {
        return file_;
    }
    std::string text()
    {
        if (file_ != nullptr) {
            std::fclose(file_);
            file_ = nullptr;
        }
        return std::string(buffer_, size_);
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

}  // namespace fuzzing

#endif  // LOMA_TESTS_FUZZ_FUZZ_SUPPORT_H
