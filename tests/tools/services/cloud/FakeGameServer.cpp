// A stand-in for the game server, for the ways a real one can go wrong. Started as the services
// start pellucor-server (--port P --config FILE); FILE names the behaviour:
//   silent  talks without end (one overlong line among the rest) but never announces listening
//   exit    quits at once with code 3
//   brief   announces listening as the real server does, then quits after a moment
//   args    adds its arguments as one line to FILE.args, announces listening, then idles
#include <chrono>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    std::string behaviour, config;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--config") {
            config = argv[i + 1];
            std::ifstream(config) >> behaviour;
        }
    }
    if (behaviour == "args") {
        std::ofstream record(config + ".args", std::ios::app);
        for (int i = 1; i < argc; ++i)
            record << argv[i] << ' ';
        record << std::endl;
        std::cerr
            << "ConnectionManager: Changed connection state from StartingServerState to ServerListeningState."
            << std::endl;
        for (int i = 0; i < 600; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return 0;
    }
    if (behaviour == "exit")
        return 3;
    if (behaviour == "brief") {
        std::cerr
            << "ConnectionManager: Changed connection state from StartingServerState to ServerListeningState."
            << std::endl;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        return 0;
    }
    std::cout << std::string(64 * 1024, 'x') << std::endl;
    // Bounded, so that a test that dies early leaves nothing running for long.
    for (int i = 0; i < 600; ++i) {
        std::cout << "Waiting for players..." << std::endl;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
