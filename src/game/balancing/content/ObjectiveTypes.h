#pragma once

#include "engine/base/Enum.h"

// The names are those of the objective table and of the text keys, hence their spelling.

enum class ObjectiveType { NONE = 0, breed = 1, rehome = 4, photo, saga, events, level, purchase, inventory, misc };
VELMORA_ENUM(ObjectiveType, NONE, breed, rehome, photo, saga, events, level, purchase, inventory, misc)

/// The tens give the `ObjectiveType`.
enum class ObjectiveSubtype {
    NONE = 0,
    breed_x_times = 11,
    breed_x_times_with_visitor = 12,
    rehome_x_times = 41,
    photo_x_any = 51,
    photo_x_list = 52,
    photo_x_kittens = 53,
    pass_x_any = 61,
    grade_x_min = 62,
    submit_x_any = 71,
    vote_x_any = 72,
    level_x_furniture = 81,
    level_x_cat = 82,
    buy_x_furniture = 91,
    buy_x_gacha = 92,
    earn_x_currency = 101,
    spend_x_currency = 104,
    watch_x_ivi = 111,
    share_x_photo = 112,
};
VELMORA_ENUM(ObjectiveSubtype, NONE, breed_x_times, breed_x_times_with_visitor, rehome_x_times, photo_x_any,
             photo_x_list, photo_x_kittens, pass_x_any, grade_x_min, submit_x_any, vote_x_any, level_x_furniture,
             level_x_cat, buy_x_furniture, buy_x_gacha, earn_x_currency, spend_x_currency, watch_x_ivi, share_x_photo)

/// A name that is none of the enumeration's is logged and gives `NONE`.
namespace ObjectiveTypesUtils {

ObjectiveType TypeFromString(std::string_view name);
ObjectiveSubtype SubtypeFromString(std::string_view name);

}  // namespace ObjectiveTypesUtils
