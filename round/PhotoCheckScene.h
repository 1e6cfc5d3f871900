// Development (--scene Photo): the game, and over it the costume screen's conductor model as the
// costume screen frames him, dressed in the worn items, between a top bar with the costume's name and a
// bottom bar with the camera button; the photo is taken by that button, or by itself at frame
// kPhotoFrame, and the run quits once its share has answered.
#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

class CostumePhoto;
class CostumeSetter;

class PhotoCheckScene : public engine::Component {
  public:
    static constexpr const char* kName = "Photo";
    static constexpr int kPhotoFrame = 40;
    static constexpr int kSortOrder = 30;

    engine::Handle<CostumePhoto> photo;
    engine::Handle<CostumeSetter> setter;

    static void Register();
    void onFrame() override;

  private:
    static void Build(engine::World& world);
    int frame_ = 0;
    bool taken_ = false;
};
