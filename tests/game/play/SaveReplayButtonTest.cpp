// The panels' SAVE REPLAY button says REPLAY SAVED only once the front end has kept the file,
// and says so when it could not; a press that is never answered leaves the caption as it was.
#include <gtest/gtest.h>

#include <optional>

#include "GameplayRig.hpp"
#include "game/Game.hpp"
#include "game/play/SaveReplayButton.hpp"
#include "platform/ui/Text.hpp"

namespace {

using game::test::GameplayRig;

TEST(SaveReplayButton, theCaptionTellsWhatTheFrontEndDidWithThePress) {
    struct Case {
        std::optional<bool> answer;  // none: the front end never answers
        const char* caption;
    };
    for (const Case c : {Case{true, "REPLAY SAVED"}, Case{false, "REPLAY NOT SAVED"}, Case{std::nullopt, "SAVE REPLAY"}}) {
        GameplayRig rig;
        game::SaveReplayButton* button = nullptr;
        vt::Handle<vt::Text> caption;
        rig.beforeWake = [&](GameplayRig& r) {
            vt::Object& o = r.addRoot("SaveReplay");
            auto& text = o.addComponent<vt::Text>();
            text.setText("SAVE REPLAY");
            caption = vt::Handle<vt::Text>(&text);
            button = &o.addComponent<game::SaveReplayButton>();
            button->caption = caption;
        };
        rig.start();
        button->SaveReplay();
        rig.frames(2);
        EXPECT_EQ(rig.text(caption), "SAVE REPLAY") << "nothing is said before the front end answers";
        ASSERT_TRUE(game::takeReplayRequest(rig.world));
        EXPECT_FALSE(game::takeReplayRequest(rig.world)) << "one press, one request";
        if (c.answer) game::answerReplayRequest(rig.world, *c.answer);
        rig.frames(1);
        EXPECT_EQ(rig.text(caption), c.caption);
    }
}

}  // namespace
