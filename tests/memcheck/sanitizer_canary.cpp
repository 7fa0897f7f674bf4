// One deliberate fault, chosen by the argument, for the sanitizer build to
// catch: the tests around it prove that a sanitizer report fails a test.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    // volatile: the compiler may not see the fault and remove it.
    volatile int index = 8;
    if (std::strcmp(argv[1], "heap-overflow") == 0) {
        char* block = static_cast<char*>(std::malloc(8));
        block[index] = 1;
        std::printf("%d\n", block[index]);
        std::free(block);
        return 0;
    }
    if (std::strcmp(argv[1], "signed-overflow") == 0) {
        volatile int big = INT_MAX;
        std::printf("%d\n", big + index);
        return 0;
    }
    if (std::strcmp(argv[1], "leak") == 0) {
        void* volatile block = std::malloc(64 + static_cast<std::size_t>(index));
        std::printf("%p\n", block);
        block = nullptr;
        return 0;
    }
    return 2;
}
