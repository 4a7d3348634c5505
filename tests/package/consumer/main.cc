// A host program on the installed library: sets up the stand-ins of the host's
// libraries, loads a database file, walks the nets and their pins, and saves
// the database again when given a second file name.
#include <exception>
#include <iostream>
#include <string>

#include <vek/layoutdb.h>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: consumer DATABASE [OUTPUT]\n";
        return 2;
    }
    try {
        // What the host brings: its library manager, profile and Tcl interpreter.
        lib::KManager manager;
        res::CProfile profile;
        tcl::CInterpreter interpreter;
        vek::db::CLayoutDatabase database(manager, profile, interpreter);

        // The host reads the file; the database fills itself from the list value.
        tcl::CObject text = tcl::ReadFile(argv[1]);
        std::string error;
        if (!database.Load(argv[1], text, db::CDatabaseVersion(1, 0), db::CPartIdProvider(), &error)) {
            std::cerr << argv[1] << ": " << error << '\n';
            return 1;
        }

        int nets = 0;
        const vek::db::CNetContainer& netContainer = database.GetNetsOrg();
        for (auto net = netContainer.NetBegin(); net != netContainer.NetEnd(); ++net, ++nets) {
            std::cout << (*net)->GetName() << ':';
            for (auto pin = (*net)->PinBegin(); pin != (*net)->PinEnd(); ++pin)
                std::cout << ' ' << (*pin)->GetComponentName() << '.' << (*pin)->GetPinNumber();
            std::cout << '\n';
        }
        std::cout << "nets: " << nets << '\n';

        if (argc == 3) {
            // Stored file paths are written relative to the file saved to.
            tcl::CObject saved;
            database.Save(argv[2], saved, &error, false, 1, 0, "consumer");
            tcl::WriteFile(argv[2], saved);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
