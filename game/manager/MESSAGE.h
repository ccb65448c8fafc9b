/*
 * Gives each kind of platform message a fixed number, running from 0 to 27 without gaps. The
 * values are written out, so reordering the lines changes no code, while a new entry needs an
 * unused number.
 */
#pragma once
// Platform message codes carried by the message bus.
namespace canopy {

enum class MESSAGE {
    YOUTUBE = 0,
    FACEBOOK = 1,
    HELP = 2,
    SHARE = 3,
    REWARD = 4,
    MOREGAMES_GAME = 5,
    MOREGAMES_DEV = 6,
    ADMOB_MIDDLE_SHOW_LEFT = 7,
    ADMOB_MIDDLE_SHOW_RIGHT = 8,
    ADMOB_MIDDLE_HIDE = 9,
    ADMOB_FULL = 10,
    ADMOB_REWARD_SHOW = 11,
    ADMOB_REWARD_RECEIVE = 12,
    ADMOB_REWARD_READY = 13,
    INAPP_INIT = 14,
    INAPP_RESTORE = 15,
    INAPP_PURCHASE = 16,
    REVIEW = 17,
    SIGNIN = 18,
    SIGNOUT = 19,
    ACHIEVEMENTS_SHOW = 20,
    LEADERBOARDS_SHOW = 21,
    ACHIEVEMENTS_UNLOCK = 22,
    ACHIEVEMENTS_STEP = 23,
    LEADERBOARDS_UPLOAD = 24,
    PAUSE = 25,
    FIREBASE_EVENT = 26,
    FACEBOOK_EVENT = 27,
};

}  // namespace canopy
