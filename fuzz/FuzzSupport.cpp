#include "fuzz/FuzzSupport.h"

#include "app/ModGlobal.h"
#include "app/MyMenu.h"
#include "framework/core/TestApplication.h"
#include "framework/files/FolderItem.h"
#include "framework/files/StandardFolders.h"
#include "framework/plugins/PasswordCipher.h"
#include "framework/services/FakeServices.h"
#include "framework/ui/Menu.h"
#include "fuzz/FuzzTarget.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#if defined(TESSEL_LIBFUZZER)
#include <sanitizer/allocator_interface.h>
#endif

namespace fuzz {

namespace {

// Made once and never destroyed: the process ends with it (the layer's services are static
// objects that may be gone before an exit-time destructor would run). Its scratch folder is
// removed at exit.
fw::TestApplication* g_application = nullptr;
std::string g_scratchFolder;
std::string g_applicationFolder;

void removeScratchFolder() {
    std::error_code error;
    std::filesystem::remove_all(g_scratchFolder, error);
}

// Two menu items alike in what a reading of a book file never changes.
bool sameKind(const fw::MenuItem& a, const fw::MenuItem& b) {
    return a.Name() == b.Name() && a.Index() == b.Index() && a.AutoEnable() == b.AutoEnable() &&
           a.Shortcut() == b.Shortcut() && a.role() == b.role() &&
           bool(a.onAction) == bool(b.onAction);
}

// Two menu items and everything under them alike in all a reader can set or see.
bool sameItems(const fw::MenuItem& a, const fw::MenuItem& b) {
    if (!sameKind(a, b) || a.Text() != b.Text() || a.Tag() != b.Tag() ||
        a.Visible() != b.Visible() || a.Enabled() != b.Enabled() || a.Checked() != b.Checked() ||
        a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!sameItems(*a.Item(i), *b.Item(i)))
            return false;
    return true;
}

// Gives the item and everything under it what `startup` shows, and removes the items added after
// those `startup` has (the readers append sub-items); false, with the item part-way, when an item
// differs in more than that (the bar is then built again).
bool restoreItems(fw::MenuItem& item, const fw::MenuItem& startup) {
    if (!sameKind(item, startup) || item.Count() < startup.Count())
        return false;
    if (item.Text() != startup.Text())
        item.setText(startup.Text());
    if (item.Tag() != startup.Tag())
        item.setTag(startup.Tag());
    if (item.Visible() != startup.Visible())
        item.setVisible(startup.Visible());
    if (item.Enabled() != startup.Enabled())
        item.setEnabled(startup.Enabled());
    if (item.Checked() != startup.Checked())
        item.setChecked(startup.Checked());
    while (item.Count() > startup.Count())
        item.Remove(item.Count() - 1);
    for (int i = 0; i < startup.Count(); ++i)
        if (!restoreItems(*item.Item(i), *startup.Item(i)))
            return false;
    return true;
}

// The bar as start-up builds it: most inputs leave the bar so, and comparing costs far less than
// building it again.
const fw::MenuItem& startupMenuBar() {
    static const std::unique_ptr<fw::MenuItem> bar = [] {
        auto built = std::make_unique<fw::MenuItem>("MenuBar", "");
        MyMenu::build(*built);
        return built;
    }();
    return *bar;
}

// Whether the input being run made the program fresh, and so may have left state in it.
bool g_programUsed = false;
// Whether the program is as freshProgram leaves it: the last input's end made it so, and nothing
// ran since.
bool g_programFresh = false;

} // namespace

std::vector<Target>& targets() {
    static std::vector<Target> all;
    return all;
}

void checkFailed(const char* file, int line, const char* condition) {
    const std::string what =
        std::string(file) + ":" + std::to_string(line) + ": check failed: " + condition;
#if defined(TESSEL_LIBFUZZER)
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
#else
    throw CheckFailed(what);
#endif
}

void initialise() {
    if (!g_applicationFolder.empty())
        return;
    // A test executable has its application object already; a fuzz program makes its own, and
    // silences the libraries' own messages (an image decoder's complaint about every damaged
    // picture would fill gigabytes of log in a long run).
    if (fw::TestApplication::scratchFolder().empty()) {
        ::setenv("QT_LOGGING_RULES", "*=false", 1);
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        g_application = new fw::TestApplication(argc, argv);
        g_scratchFolder = fw::TestApplication::scratchFolder();
        std::atexit(removeScratchFolder);
    }
    g_applicationFolder = fw::TestApplication::scratchFolder() + "/fuzz-app";
    std::filesystem::create_directories(g_applicationFolder);
    fw::setApplicationFolder(g_applicationFolder);
    fw::setCipherRoundsForTesting(kFuzzCipherRounds);
    // The private folders can be read and written: say so without a probe file on every input.
    fw::FolderItem::setAccessProbeForTests(
        [](const std::string&, bool) -> std::optional<bool> { return true; });
}

namespace {

void makeProgramFresh() {
    ModGlobal::resetToDefaults();
    ModGlobal::fMaster = fw::applicationFolder();
    ModGlobal::TitleFolder = "Book";
    if (!sameItems(fw::menuBar(), startupMenuBar())) {
        if (!restoreItems(fw::menuBar(), startupMenuBar()))
            fw::resetMenuBar();
        fw::releaseRemovedMenuItems();
        MyMenu::instance();
    }
    if (const auto fakes = fw::fakeServices())
        fakes->messageBoxes->shown.clear();
}

} // namespace

void freshProgram() {
    if (!g_programFresh)
        makeProgramFresh();
    g_programFresh = false;
    g_programUsed = true;
}

void endInput() {
    if (!g_programUsed)
        return;
    makeProgramFresh();
    g_programUsed = false;
    g_programFresh = true;
}

std::vector<std::string_view> cutInput(std::string_view input, char separator, std::size_t count) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        const size_t at = input.find(separator);
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

unsigned firstByte(std::string_view input) {
    return input.empty() ? 0u : static_cast<unsigned char>(input.front());
}

std::string_view afterFirstByte(std::string_view input) {
    return input.empty() ? input : input.substr(1);
}

#if defined(TESSEL_LIBFUZZER)

namespace {

// Allocation accounting while a bounded parse runs: the memory live above the start, at its
// highest. The allocator's hooks report every allocation and release of every thread.
std::atomic<bool> g_counting{false};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

void onAllocation(const volatile void*, size_t size) {
    if (!g_counting.load(std::memory_order_relaxed))
        return;
    const long long live =
        g_live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
    long long peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

void onRelease(const volatile void* pointer) {
    if (!g_counting.load(std::memory_order_relaxed) || !pointer)
        return;
    g_live.fetch_sub(
        static_cast<long long>(__sanitizer_get_allocated_size(const_cast<const void*>(pointer))));
}

} // namespace

void withBoundedAllocations(std::size_t inputLength, const std::function<void()>& parse) {
    static const bool installed = [] {
        __sanitizer_install_malloc_and_free_hooks(onAllocation, onRelease);
        return true;
    }();
    (void)installed;
    // A fixed allowance for the program's own tables and texts, and a share per input byte
    // (UTF-16 copies, one table cell per field, Base64 twice over).
    const long long bound = 4ll * 1024 * 1024 + 64ll * static_cast<long long>(inputLength);
    g_live = 0;
    g_peak = 0;
    g_counting = true;
    parse();
    g_counting = false;
    FUZZ_CHECK(g_peak.load() <= bound);
}

#else

void withBoundedAllocations(std::size_t, const std::function<void()>& parse) {
    parse();
}

#endif

} // namespace fuzz
