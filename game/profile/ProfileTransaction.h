#pragma once
// One write for one operation. Every change a money operation makes (gold, stock, stars, the
// challenge stage, the day of the gift, a grant's id) is made inside a transaction; the
// profile's own saves wait until commit() writes them all in one atomic save, so a kill at any
// moment leaves the operation wholly done or wholly undone. When that save fails, or the
// transaction ends without commit(), the profile goes back to what it held when the
// transaction began, the screens are redrawn from it, and (for a failed save) the player is
// told that progress could not be saved.
//
// Transactions nest: an inner one writes nothing and undoes nothing itself; the outermost
// decides for all, and an inner one left without commit() makes the outer one fail.
namespace canopy {

class PlayerInfo;

class ProfileTransaction {
public:
    explicit ProfileTransaction(PlayerInfo& profile);
    ~ProfileTransaction();
    ProfileTransaction(const ProfileTransaction&) = delete;
    ProfileTransaction& operator=(const ProfileTransaction&) = delete;

    // True when everything is saved (or, for an inner transaction, handed to the outer one).
    bool commit();

private:
    PlayerInfo& profile_;
    bool done_ = false;
};

}  // namespace canopy
