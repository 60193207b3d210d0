require("Global")
print("main")
