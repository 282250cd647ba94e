#include "game/story/story_types.h"

#include "game/story/story_one.h"
#include "game/story/story_three.h"
#include "game/story/story_two.h"

namespace game {

void registerStoryTypes(engine::TypeRegistry& registry) {
  registry.add(StoryOne::reflect());
  registry.add(StoryTwo::reflect());
  registry.add(StoryThree::reflect());
}

}  // namespace game
