// A database of its own for each test, so tests may run side by side: a SQLite file in a fresh folder, or a fresh
// database on the PostgreSQL cluster named in BA_TEST_POSTGRES (scripts/with-postgres starts one).
#pragma once
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/testing/temp_folder.h"

namespace arcade_test {

inline const char* Postgres() {
    const char* pg = std::getenv("BA_TEST_POSTGRES");
    return pg && *pg ? pg : nullptr;
}

class Store {
public:
    explicit Store(const std::string& backend) {
        if (backend == "sqlite") {
            folder.emplace("arcade_sqlite");
            address = (*folder / "arcade.sqlite").string();
        } else {
            static std::atomic<int> counter{0};
            const std::string name = "arcade_t" + std::to_string(getpid()) + "_" + std::to_string(counter++);
            Admin("CREATE DATABASE " + name);
            database = name;
            address = std::string(Postgres()) + " dbname=" + name;
        }
    }
    ~Store() {
        if (!database.empty())
            Admin("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    }
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    /// The database as OpenDatabase takes it.
    std::string address;
    /// The SQLite file's folder, or none.
    std::optional<engine::test::TempFolder> folder;
    /// The PostgreSQL database's name, or empty.
    std::string database;
    /// The database goes away under whoever uses it.
    void Drop() {
        if (!database.empty())
            Admin("DROP DATABASE IF EXISTS " + database + " WITH (FORCE)");
    }

private:
    static void Admin(const std::string& sql) {
        PGconn* conn = PQconnectdb(Postgres());
        PQclear(PQexec(conn, sql.c_str()));
        PQfinish(conn);
    }
};

} // namespace arcade_test
