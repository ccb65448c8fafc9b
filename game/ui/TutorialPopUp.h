#pragma once
// The tutorial viewer: pages of pictures with next and previous buttons and a page counter.
// In a stage it shows that stage's tutorial and holds game time until it is closed; the close
// button appears on the last page, the back key closes it at any page. In the main menu every
// set can be chosen with its profile button (10 to 17) and the viewer closes at any page.
// Under each picture one line in the player's language says what it shows.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/ui/PopUp.h"
#include "game/ui/TutorialSet.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace canopy {

class TutorialPopUp : public PopUp {
public:
    TutorialPopUp();

    std::array<TutorialSet, 8> tutorialSet;
    TutorialSet nowTutorialSet;
    engine::Ref<engine::Image> images;
    engine::Ref<engine::Text> caption;  // the picture's line
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::Button> beforeButton, nextButton;
    int page = 0, minPage = 0, maxPage = 0;
    std::vector<engine::Ref<engine::Image>> pageNumbers;  // 0-1 this page, 2-3 the total
    // Main menu: the set buttons and their pictures, normal and chosen.
    std::array<engine::Sprite, 8> normalProfileSprites{}, selectProfileSprites{};
    std::array<engine::Ref<engine::Button>, 8> profileButtons{};

    std::string_view popupName() const override { return "TutorialPopUp"; }
    void btnCallback(int number) override;
    void changePageNumber();
    // The interface text key of a picture's line: "tutorial." and the picture's own name.
    static std::string captionKey(const std::string& picture);

protected:
    void onShown() override;
    void onHidden() override;
    bool routerShowsThis() const override;
    int backKeyButton() const override { return 2; }

private:
    void showPage();
    // The main menu (no stage running) shows the viewer for browsing.
    bool inMenu() const;
    void chooseSet(int index);
    void setButtonSprite(int index);
    void drawTotal();
};

}  // namespace canopy
