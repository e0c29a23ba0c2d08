#pragma once
// Enter in a window of the program: a text field does with it what its window says (moves on, calculates) or
// nothing, and a push button that has the focus is pressed by it, as Space presses it. No other button stands
// ready to take an Enter the focused control leaves unused. Qt's dialogs would make a push button their default
// ("auto-default", the first one or the last one focused) and press it then, so a typed number or date ended in
// the window closing through its Close button.
//
// Once installed, an application-wide filter takes the auto-default from every push button of the program's
// windows when it is polished and again when its window is shown. A button the code makes default itself stays
// default; Qt's standard dialogs (messages, files, printing) keep their own default buttons.
void InstallEnterKeyRule();
