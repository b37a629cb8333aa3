#pragma once

#include "profilefile.h"

#include <QString>

// The teacher's password, which guards every learner's results and the tests' answers against
// learners at the same computer: a salted Argon2id hash in "Settings.ini", section "Main", key
// "TeacherPassword". While none is set nothing is guarded.
class TeacherPassword
{
public:
    explicit TeacherPassword(const QString &appDir);

    bool isSet() const;
    // False while none is set, whatever was typed.
    bool verify(const QString &typed) const;
    // Fails with AppError for an empty password, and with "Unable to write to <path>".
    void set(const QString &password);
    // set() once the one set now is given (when one is set) and the new one was typed the same
    // twice; fails with AppError "Неверный пароль" or "Новый пароль введён по-разному", and as set().
    void change(const QString &current, const QString &password, const QString &repeated);

private:
    ProfileFile m_settings;
};
