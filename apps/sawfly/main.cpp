// sawfly: the game in a window, or headless (--help lists the flags).
#include "platform/app/App.h"
#include "platform/app/PlaceholderScene.h"

int main(int argc, char** argv) {
    return sf::App::Main(argc, argv, &sf::BuildPlaceholderScene);
}
