// Stands in for qelt-jet-reader in the tests of JetImport, misbehaving the
// way a reader stuck on a damaged file can: QELT_FAKE_READER picks how.
// Arguments as the real reader's: ACCESS-FILE SQLITE-FILE.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <vector>

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A copy with table T of `rows` rows.
bool writeCopy(const char *path, int rows)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open(path, &db) != SQLITE_OK)
        return false;
    std::string sql = "CREATE TABLE \"T\" (\"A\" INTEGER, \"Price\" CURRENCY TEXT);";
    for (int i = 0; i < rows; ++i)
        sql += "INSERT INTO \"T\" VALUES (" + std::to_string(i) + ", '1.5000');";
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    const char *copy = argv[2];
    const char *env = std::getenv("QELT_FAKE_READER");
    const std::string mode = env ? env : "";

    if (mode == "ok" || mode == "spew") {
        if (mode == "spew") {
            // Far more than a pipe holds: the parent must keep draining it.
            const std::string noise(1024, 'w');
            for (int i = 0; i < 20 * 1024; ++i)
                std::fprintf(stderr, "%s\n", noise.c_str());
        }
        say("table 3 T");
        say("progress 1");
        say("progress 2");
        if (!writeCopy(copy, 3))
            return 1;
        say("done 3");
        return 0;
    }
    if (mode == "short") { // loses a row but claims success
        say("table 3 T");
        writeCopy(copy, 2);
        say("done 2");
        return 0;
    }
    if (mode == "long") { // writes a row more than it announced
        say("table 3 T");
        writeCopy(copy, 4);
        say("done 4");
        return 0;
    }
    if (mode == "missing") { // announces a table it never writes
        say("table 3 T");
        say("table 1 Lost%20table");
        writeCopy(copy, 3);
        say("done 3");
        return 0;
    }
    if (mode == "unfinished") { // exits cleanly before the end
        say("table 3 T");
        writeCopy(copy, 3);
        return 0;
    }
    if (mode == "error") {
        say("table 3 T");
        say("error the table \"T\" is damaged: row 2 cannot be read.");
        return 1;
    }
    if (mode == "crash") {
        say("table 3 T");
        std::abort();
    }
    if (mode == "silent") { // stuck before the first line
        for (;;)
            sleepMs(1000);
    }
    if (mode == "busy") { // reports progress for ever
        say("table 3 T");
        for (long i = 0;; ++i) {
            std::printf("progress %ld\n", i % 3);
            std::fflush(stdout);
            sleepMs(50);
        }
    }
    if (mode == "hog") { // grows without bound; gives up by itself at 4 GB
        std::vector<char *> blocks;
        for (int i = 0; i < 4096; ++i) {
            char *block = static_cast<char *>(std::malloc(1 << 20));
            if (!block) {
                std::fprintf(stderr, "hog: out of memory after %d MB\n", i);
                return 4;
            }
            std::memset(block, 1, 1 << 20);
            blocks.push_back(block);
            if (i % 16 == 0)
                sleepMs(5);
        }
        say("table 0 T");
        writeCopy(copy, 0);
        say("done 0");
        return 0;
    }
    return 2;
}
