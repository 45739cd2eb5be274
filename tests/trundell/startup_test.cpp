#include "trundell/startup.h"

#include "trundell_fixture.h"

using namespace trundell;

namespace {

class TrundellStartup : public TrundellTest {
  protected:
    // Start-up in the test's folder; the message it stops with, or "" when it does not.
    static std::string StopMessage() {
        try {
            LoadTrundell();
        } catch (const FatalError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(TrundellStartup, StopsAtTheFirstMissingFileNamingIt) {
    EXPECT_NE(StopMessage().find("levels.ini"), std::string::npos);
    WriteText("levels.ini", "[1]\nseed=5\n");
    const std::string message = StopMessage();
    EXPECT_NE(message.find("SFX\\walk1.ogg"), std::string::npos) << message;
    // The level file was read before the sounds.
    EXPECT_EQ(LevelAmount, 1);
    EXPECT_EQ(LevelPassed.size(), 2u);
}

} // namespace
