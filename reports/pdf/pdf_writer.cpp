#include "reports/pdf/pdf_writer.h"

#include <QCoreApplication>

#include <dlfcn.h>

#include <mutex>
#include <stdexcept>
#include <system_error>

namespace velari::reports::pdf {

namespace {

    constexpr const char* WriterUnavailableText
        = "The PDF writer could not be loaded, so no PDF can be made. Reinstalling Velari "
          "should repair it.";

    // The folder of the running program: the module is built and installed
    // beside it. /proc/self/exe names the program itself, also when it was
    // started through a link to it.
    std::filesystem::path programFolder()
    {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error && !self.empty()) return self.parent_path();
        return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
    }

} // namespace

PdfWriterUnavailableError::PdfWriterUnavailableError(std::string detail)
    : UserFacingError(WriterUnavailableText)
    , m_detail(std::move(detail))
{
}

CreatePdfWriterFunction loadPdfWriterModule(const std::filesystem::path& folder)
{
    const std::string path = (folder / PdfWriterModuleFile).string();
    // Local: the module's cairo and pango stay its own. Never closed: the
    // writers it made may outlive any one caller.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        throw PdfWriterUnavailableError(
            "Could not open " + path + ": " + (reason ? reason : "unknown error"));
    }
    void* entry = dlsym(handle, CreatePdfWriterSymbol);
    if (entry == nullptr) {
        dlclose(handle);
        throw PdfWriterUnavailableError(
            path + " has no entry point " + std::string(CreatePdfWriterSymbol));
    }
    return reinterpret_cast<CreatePdfWriterFunction>(entry);
}

std::unique_ptr<PdfWriterDevice> openPdfWriter(
    double widthPt, double heightPt, const PdfInformation& information)
{
    // Opened once; a failed open is tried again by the next PDF.
    static std::mutex mutex;
    static CreatePdfWriterFunction create = nullptr;
    CreatePdfWriterFunction factory = nullptr;
    {
        const std::scoped_lock lock(mutex);
        if (create == nullptr) create = loadPdfWriterModule(programFolder());
        factory = create;
    }
    std::unique_ptr<PdfWriterDevice> writer(factory(widthPt, heightPt, &information));
    if (!writer) throw std::runtime_error("Could not start the PDF writer");
    return writer;
}

} // namespace velari::reports::pdf
