/*
 * Gives the test program one QCoreApplication, created before the tests run unless one exists, and
 * deleted after them.
 */
#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// The chat delivers its answers through the application's event loop.
class CoreAppEnvironment final : public ::testing::Environment {
public:
    void SetUp() override
    {
        // QCoreApplication keeps using argc and argv after its constructor returns, so they are
        // static.
        static int argc = 1;
        static char name[] = "velari_assistant_tests";
        static char* argv[] = { name, nullptr };
        if (QCoreApplication::instance() == nullptr) m_app = new QCoreApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};

// Registered during static initialisation; GoogleTest takes ownership of the environment.
[[maybe_unused]] ::testing::Environment* const coreApp
    = ::testing::AddGlobalTestEnvironment(new CoreAppEnvironment);

} // namespace
