/*
 * Checks that the PDF writer is a module loaded at run time and that failing to load it gives a
 * readable error. The first test sets the loader's object list, captured during static
 * initialisation, against what is resident once a document has been written. The second hands
 * loadPdfWriterModule three folders that cannot supply a writer and checks both the user's message
 * and the logged detail.
 */
#include "app/errors/user_message.h"
#include "app/jyotish_service.h"
#include "reports/pdf/elements.h"
#include "reports/pdf/pdf_document.h"
#include "reports/pdf/pdf_writer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace velari;
using namespace velari::reports::pdf;

namespace {

// The libraries only the PDF writer draws with: its module loads them.
constexpr const char* WriterOnlyLibraries[]
    = { "libcairo.so", "libpango-1.0.so", "libpangocairo-1.0.so", "libgobject-2.0.so" };

// The callback has no captures, so it can serve as a C function pointer; the vector reaches it
// through the void pointer. A null name is stored as an empty string.
std::vector<std::string> loadedObjectNames()
{
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            static_cast<std::vector<std::string>*>(data)->emplace_back(
                info->dlpi_name ? info->dlpi_name : "");
            // Zero continues the walk; any other value would end it at this object.
            return 0;
        },
        &names);
    return names;
}

// What the loader had loaded when this runner began, before main() and so
// before any test made a PDF: the program and everything it links.
const std::vector<std::string> ObjectsLoadedAtStart = loadedObjectNames();

// Matches the start of the file name, so versioned names count: "/usr/lib/libcairo.so.2" is
// reduced to "libcairo.so.2", which starts with "libcairo.so". The full path is returned so that a
// failure shows where the library came from.
std::vector<std::string> writerLibrariesAmong(const std::vector<std::string>& objects)
{
    std::vector<std::string> found;
    for (const std::string& path : objects) {
        const std::string file = std::filesystem::path(path).filename().string();
        for (const char* library : WriterOnlyLibraries)
            if (file.starts_with(library)) found.push_back(path);
    }
    return found;
}

// RTLD_NOLOAD yields a handle only for an object already resident, so asking does not load it. A
// successful dlopen still adds a reference, which dlclose gives back.
bool isLoaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

// Follows the running binary's link, so the result does not depend on the working directory.
std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

} // namespace

TEST(PdfWriter, AProgramStartsWithoutTheWriterLibrariesAndTheFirstPdfLoadsThem)
{
    ASSERT_FALSE(ObjectsLoadedAtStart.empty());
    // Comparing with an empty vector prints the offending paths on failure.
    EXPECT_EQ(writerLibrariesAmong(ObjectsLoadedAtStart), std::vector<std::string> {});

    PdfDocument document(PdfMetadata { "Writer", "Tests", "Tests", "Writer" });
    document.addPage(text(QStringLiteral("Kundli"), PdfTextStyle {}), QMarginsF(36, 36, 36, 36));
    const QByteArray pdf = document.write();
    EXPECT_TRUE(pdf.startsWith("%PDF-1.5")) << pdf.left(16).toStdString();

    // The module beside the program did the writing, with cairo loaded for it.
    const std::string module = (programFolder() / PdfWriterModuleFile).string();
    EXPECT_TRUE(isLoaded(module.c_str())) << module;
    EXPECT_TRUE(isLoaded("libcairo.so.2"));
}

TEST(PdfWriter, AModuleThatCannotBeOpenedIsAPlainErrorForTheUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path notAnElf
        = std::filesystem::path(dir.filePath("text").toStdString());
    const std::filesystem::path noEntryPoint
        = std::filesystem::path(dir.filePath("foreign").toStdString());
    std::filesystem::create_directories(notAnElf);
    std::filesystem::create_directories(noEntryPoint);
    {
        QFile file(QString::fromStdString((notAnElf / PdfWriterModuleFile).string()));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object\n");
    }
    // A real shared object, only without the writer's entry point: libstdc++.
    Dl_info info {};
    // dladdr reports the file that holds the given address and returns 0 when it finds none.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&std::terminate), &info), 0);
    std::filesystem::create_symlink(info.dli_fname, noEntryPoint / PdfWriterModuleFile);

    const struct {
        const char* name;
        // The "missing" case uses the parent folder, which holds just the two subfolders and no
        // module file.
        std::filesystem::path folder;
    } cases[] = {
        { "missing", std::filesystem::path(dir.path().toStdString()) },
        { "not a module", notAnElf },
        { "no entry point", noEntryPoint },
    };
    const app::JyotishService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            (void)loadPdfWriterModule(c.folder);
            ADD_FAILURE() << "opened";
        } catch (const PdfWriterUnavailableError& e) {
            EXPECT_STREQ(e.what(),
                "The PDF writer could not be loaded, so no PDF can be made. Reinstalling "
                "Velari should repair it.");
            // The log's reason names the file that was tried.
            EXPECT_NE(e.detail().find((c.folder / PdfWriterModuleFile).string()), std::string::npos)
                << e.detail();
            // current_exception refers to the caught error only while this handler runs, so the
            // call has to stay inside it.
            EXPECT_EQ(app::userMessageForError(std::current_exception(), service), e.what());
        }
    }
}
