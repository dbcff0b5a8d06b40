// The environment a test process starts from, whatever the shell that runs it holds: without
// VELMORA_API_BASE_URL (so the reader's default web API, which never resolves, is the one
// asked), and with a HOME, XDG config, data, cache and state folders and a private runtime
// folder of its own, under a temporary folder removed when the process ends. Linked into every
// test executable (the object library velmora_testenv), it applies before main(); the helper
// processes a test starts inherit their test's environment instead.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {
// Plain C and the standard library only: this runs before main(), before Qt is set up.
class Isolation {
public:
    Isolation()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velmora-test-env-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort(); // no folder of its own: the test would run in the caller's
        m_root = pattern;
        ::unsetenv("VELMORA_API_BASE_URL");
        set("HOME", "/home");
        set("XDG_CONFIG_HOME", "/config");
        set("XDG_DATA_HOME", "/data");
        set("XDG_CACHE_HOME", "/cache");
        set("XDG_STATE_HOME", "/state");
        set("XDG_RUNTIME_DIR", "/runtime");
        ::chmod((m_root + "/runtime").c_str(), 0700); // Qt refuses a runtime folder others can read
    }
    ~Isolation()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    Isolation(const Isolation &) = delete;
    Isolation &operator=(const Isolation &) = delete;

private:
    void set(const char *name, const char *sub)
    {
        const std::string path = m_root + sub;
        std::filesystem::create_directories(path);
        ::setenv(name, path.c_str(), 1);
    }

    std::string m_root;
};

const Isolation s_isolation;
} // namespace
