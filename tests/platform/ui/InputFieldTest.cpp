/*
 * Types into an input field through SDL events and direct calls, and checks its text, caret,
 * placeholder and notifications. The fixture builds a field with a text and a hint component and a
 * limit of four characters, counting changes and collecting finished edits. A tap on the field has
 * to come first, because text is refused until it is focused.
 */
#include <cstring>

#include <SDL2/SDL.h>

#include "UiFixture.h"
#include "platform/ui/InputField.h"

namespace tp::test {

class InputFieldTest : public UiFixture {
protected:
    using P = UiSystem::PointerType;
    InputFieldTest() {
        Image* bg = Box("NameField", {0, 0}, {600, 120}, Color::Hex("#1C2333"));
        field = bg->gameObject()->AddComponent<InputField>();
        shown = Element("Text", {0, 0}, {560, 100}, bg->transform())->gameObject()->AddComponent<Text>();
        hint = Element("Placeholder", {0, 0}, {560, 100}, bg->transform())->gameObject()->AddComponent<Text>();
        hint->text = "Name";
        field->textComponent = shown;
        field->placeholder = hint;
        // The limit counts characters, not bytes: the four Chinese characters below take 12 bytes
        // in UTF-8.
        field->setCharacterLimit(4);
        field->onValueChanged.Subscribe([this](const std::string&) { ++changes; });
        field->onEndEdit.Subscribe([this](const std::string& s) { ended.push_back(s); });
    }
    void Tap(float x, float y) {
        ui().HandlePointer(P::Down, x, y);
        ui().HandlePointer(P::Up, x, y);
    }
    static SDL_Event Key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    }

    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    int changes = 0;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, TypingRespectsTheLimitAndEnterEndsTheEdit) {
    EXPECT_FALSE(ui().HandleTextInput("x"));  // not focused yet
    Tap(540, 960);
    ASSERT_TRUE(field->isFocused());
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    // Six characters of three bytes plus the terminator make 19 bytes, which fits SDL's 32-byte
    // event buffer.
    std::strcpy(typed.text.text, "玩家名字很长");
    EXPECT_TRUE(ui().HandleSdlEvent(typed));
    EXPECT_EQ(field->text(), "玩家名字");
    // The bar is the caret, shown only in the display component; the field's own text does not
    // contain it.
    EXPECT_EQ(shown->text, "玩家名字|");
    EXPECT_FALSE(hint->enabled());

    EXPECT_TRUE(ui().HandleSdlEvent(Key(SDLK_BACKSPACE)));  // one whole character
    EXPECT_EQ(field->text(), "玩家名");
    // The literal is split because a hex escape runs on over hex digits, so "\xffab" would not be
    // the byte ff followed by ab. Only a fits after the three remaining characters; b exceeds the
    // limit.
    ui().HandleTextInput("\x01\n\xff" "ab");  // control, line break and a stray byte are dropped
    EXPECT_EQ(field->text(), "玩家名a");
    // Typing, backspace and the mixed input each notify once, however many characters they change.
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(ended.empty());

    EXPECT_TRUE(ui().HandleSdlEvent(Key(SDLK_RETURN)));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"玩家名a"}));
    EXPECT_EQ(shown->text, "玩家名a");
    EXPECT_FALSE(ui().HandleTextInput("b"));
    EXPECT_EQ(field->text(), "玩家名a");
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndSetTextIsCut) {
    Tap(540, 960);
    ui().HandleTextInput("ab");
    Tap(100, 100);  // empty space
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"ab"}));

    field->setText("一二三四五");
    EXPECT_EQ(field->text(), "一二三四");
    // Emptying the text brings the placeholder back.
    field->setText("");
    EXPECT_TRUE(hint->enabled());
    EXPECT_EQ(InputField::CountCharacters("a玩\xe0\x80"), 2);  // a cut sequence is no character
}

}  // namespace tp::test
