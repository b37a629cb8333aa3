#pragma once

// What both shell windows start outside themselves.
namespace ShellActions {

// A new process of this program, for the next learner to sign in; the caller then closes the shell.
void changeUser();
// The statistics program, which lies beside this program (the installation folder may be
// elsewhere, named by ORBIKAN_HOME); a failure to start it is not reported.
void startStatProgram();

}
