#pragma once
// The showroom: steps left and right through the vehicles (a model and a details panel each).
// An owned vehicle is selected ("SelectedBus") the moment it is shown; a locked one shows its
// price and is bought when the balance covers it.
#include <vector>

#include "platform/core/Behaviour.hpp"
#include "platform/core/Handle.hpp"

namespace vt {
class Image;
class Text;
}  // namespace vt

namespace game {

class CarMovingScript : public vt::Behaviour {
    VT_TYPE(CarMovingScript)
public:
    vt::Handle<vt::Object> RotationObj;
    int num = 0;
    int leftCont = 0;  // not read
    int RightCont = 0;  // not read
    int BusCounter = 0;
    std::vector<vt::Handle<vt::Object>> CarDetails;
    vt::Handle<vt::Object> playButton;
    vt::Handle<vt::Object> GameSounds;
    int coins = 0;
    std::vector<int> CarCoins;
    int carCoinsCont = 0;
    vt::Handle<vt::Object> unlockButton;
    vt::Handle<vt::Text> coinsText;
    vt::Handle<vt::Text> LifeText;
    vt::Handle<vt::Object> DontEnoughCoins;  // carries the price label
    vt::Handle<vt::Object> DonthavecoinsButton;
    std::vector<vt::Handle<vt::Object>> Cars;
    vt::Handle<vt::Object> DontHaveEnoughCoin;
    std::vector<int> OwnCars = std::vector<int>(11, 0);
    vt::Handle<vt::Image> Left_move;
    vt::Handle<vt::Image> Right_Move;
    float turnSpeed = 20;  // degrees a second of the turntable

    void start() override;
    void update() override;

    void MoveLeft();
    void MoveRight();
    void unlockCar();
    void Onpointleft_Move();
    void OFFpointleft_Move();
    void OnpointRight_Move();
    void OFFnpointRight_Move();

    void GetPurchesedCarIndex();
    void SetPurchesedCarIndex();

private:
    int count() const;
    void step(int by);
    void showReached();
    vt::Routine notEnoughWait();
};

}  // namespace game
